/*
 * Takes the name from the score record's JSON, or the account's name when the record is empty, no
 * object or without a non-empty string there.
 */
#include "server/ShownName.h"

#include "engine/JsonText.h"

std::string ShownName::Of(const std::string& scoreRecord, const std::string& accountName) {
    if (!scoreRecord.empty()) {
        std::string error;
        const auto record = JsonText::Parse(scoreRecord, error);
        if (record.is_object() && record.contains("display_name") && record["display_name"].is_string() &&
            !record["display_name"].get_ref<const std::string&>().empty()) {
            return record["display_name"].get<std::string>();
        }
    }
    return accountName;
}
