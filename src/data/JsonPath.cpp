/*
 * Builds paths step by step and prints them. Key and Index change the path in place and return it
 * for chaining, while Then works on a copy.
 */
#include "data/JsonPath.h"

JsonPath& JsonPath::Key(std::string key) {
    m_steps.emplace_back(std::move(key));
    return *this;
}

JsonPath& JsonPath::Index(std::size_t index) {
    m_steps.emplace_back(index);
    return *this;
}

JsonPath JsonPath::Then(const JsonPath& inner) const {
    JsonPath joined = *this;
    joined.m_steps.insert(joined.m_steps.end(), inner.m_steps.begin(), inner.m_steps.end());
    return joined;
}

std::string JsonPath::ToString() const {
    std::string text;
    for (const Step& step : m_steps) {
        if (const auto* key = std::get_if<std::string>(&step)) {
            // A dot only separates a key from what precedes it: data, 3, hp prints as data[3].hp.
            // The root prints as empty text.
            if (!text.empty()) {
                text += '.';
            }
            text += *key;
        } else {
            text += '[' + std::to_string(std::get<std::size_t>(step)) + ']';
        }
    }
    return text;
}
