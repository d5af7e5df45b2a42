#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

// The game's font (regular and bold) opened once per pixel size.
class FontCache {
public:
    static constexpr const char* kRegularFile = "NanumGothic.ttf";
    static constexpr const char* kBoldFile = "NanumGothicBold.ttf";

    // `folder` holds the two font files.
    explicit FontCache(std::filesystem::path folder);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at `pixels`, or none when its file cannot be opened (logged once).
    TTF_Font* Get(int pixels, bool bold);

private:
    std::filesystem::path m_folder;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
    bool m_reportedMissing = false;
};
