#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

// Where a value sits in a JSON document: object keys and array indices from
// the root, printed as "data[3].hp".
class JsonPath {
public:
    using Step = std::variant<std::string, std::size_t>;

    JsonPath() = default;
    explicit JsonPath(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    JsonPath& Key(std::string key);
    JsonPath& Index(std::size_t index);
    // This path with `inner` appended.
    JsonPath Then(const JsonPath& inner) const;

    const std::vector<Step>& Steps() const { return m_steps; }
    bool IsRoot() const { return m_steps.empty(); }
    std::string ToString() const;

private:
    std::vector<Step> m_steps;
};
