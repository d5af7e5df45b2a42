#pragma once

#include "data/JsonPath.h"

#include <stdexcept>
#include <string>

// A value of a content table that cannot be used: a wrong JSON type, or a
// record that breaks a rule the table needs to be built (a duplicate id).
// It names the value by its path so that its place in the file can be found.
class JsonError : public std::runtime_error {
public:
    JsonError(JsonPath path, const std::string& problem);

    const JsonPath& Path() const { return m_path; }
    const std::string& Problem() const { return m_problem; }
    // The same problem for a value found under `outer` (a record's key inside its table).
    JsonError Within(const JsonPath& outer) const;

    // "data[3].hp: expected an integer, found string (line 12, column 7)", the
    // position taken from the document text the error was raised on.
    std::string Describe(std::string_view documentText) const;

private:
    JsonPath m_path;
    std::string m_problem;
};
