/*
 * Joins a value's path and a problem into one error text, and searches the document for the line
 * and column only when a description is asked for.
 */
#include "data/JsonError.h"

#include "data/JsonLocator.h"

// The base is initialised before the members, so the path is printed before it is moved from.
JsonError::JsonError(JsonPath path, const std::string& problem)
    : std::runtime_error(path.ToString() + ": " + problem), m_path(std::move(path)), m_problem(problem) {}

JsonError JsonError::Within(const JsonPath& outer) const { return JsonError(outer.Then(m_path), m_problem); }

std::string JsonError::Describe(std::string_view documentText) const {
    std::string text = m_path.IsRoot() ? std::string("document root") : m_path.ToString();
    text += ": " + m_problem;
    if (const auto position = JsonLocator::Find(documentText, m_path)) {
        text += " (line " + std::to_string(position->line) + ", column " + std::to_string(position->column) + ")";
    }
    return text;
}
