/*
 * Compares this frame's draw commands with those of the last one and with the commands held in the
 * still layer, and decides which can be copied and which are drawn again. Plan() passes over the
 * frame for unchanged, settled and layer commands through one shared selection that respects
 * overlap, then rebuilds, reuses or sets aside the layer and remembers the frame. Commands are
 * recognised by their `source` pointer; those without one are drawn anew. When Redraw() is set the
 * texture has to be redrawn as asked, because the next plan takes it to hold the new layer.
 */
#include "platform/sdl/StillLayer.h"

#include <algorithm>

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

bool SameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

// The text is copied and its view cleared, and the sprite's file and rectangle are copied too, so
// later comparisons do not rely on memory the caller may have freed or changed since.
StillLayer::Stored StillLayer::Store(const DrawCommand& command, const PixelRect& bounds) {
    Stored stored{command, std::string(command.text), {}, {}, bounds};
    if (command.sprite) {
        stored.spriteFile = command.sprite->file.string();
        stored.spriteRect = command.sprite->rect;
    }
    stored.command.text = {};
    return stored;
}

bool StillLayer::SameDrawing(const Stored& stored, const DrawCommand& command) {
    const DrawCommand& old = stored.command;
    if (old.source != command.source || old.kind != command.kind || !SameRect(old.rect, command.rect) ||
        !(old.color == command.color) || old.clipped != command.clipped ||
        (command.clipped && !SameRect(old.clip, command.clip))) {
        return false;
    }
    switch (command.kind) {
        case DrawCommand::eKind::Box: return old.cornerRadius == command.cornerRadius;
        case DrawCommand::eKind::Picture:
            return old.sprite == command.sprite && stored.spriteFile == command.sprite->file.string() &&
                   stored.spriteRect.min == command.sprite->rect.min &&
                   stored.spriteRect.size == command.sprite->rect.size && old.imageType == command.imageType &&
                   old.border == command.border && old.fillAmount == command.fillAmount &&
                   old.preserveAspect == command.preserveAspect;
        case DrawCommand::eKind::Label:
            return stored.text == command.text && old.fontPixels == command.fontPixels &&
                   old.scaleX == command.scaleX && old.scaleY == command.scaleY && old.bold == command.bold &&
                   old.wrap == command.wrap && old.align == command.align;
    }
    return false;
}

template <typename Accept>
void StillLayer::SelectUncovered(const std::vector<DrawCommand>& commands, const std::vector<PixelRect>& bounds,
                                 Accept accept, std::vector<char>& kept) {
    kept.assign(commands.size(), 0);
    std::vector<PixelRect> drawnAnew;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Being drawn anew spreads. With commands A, B, C in that order, if A changed, B overlaps
        // A and C overlaps B, then B and C are drawn anew too, even if both are unchanged and C is
        // clear of A.
        const bool covered = std::any_of(drawnAnew.begin(), drawnAnew.end(),
                                         [&](const PixelRect& rect) { return Overlap(rect, bounds[i]); });
        if (!covered && accept(i)) {
            kept[i] = 1;
        } else {
            drawnAnew.push_back(bounds[i]);
        }
    }
}

void StillLayer::FindRedrawAreas(const std::vector<Stored>& old, const std::vector<Stored>& next) {
    m_redrawAreas.clear();
    // An empty layer is a forgotten one: its texture holds nothing of use.
    m_redrawWhole = old.empty();
    if (m_redrawWhole) {
        return;
    }
    std::unordered_map<const void*, std::size_t> oldIndex;
    for (std::size_t j = 0; j < old.size(); ++j) {
        oldIndex.emplace(old[j].command.source, j);
    }
    std::vector<char> stays(old.size(), 0);
    std::size_t lastStaying = 0;
    bool anyStaying = false;
    for (const Stored& stored : next) {
        DrawCommand command = stored.command;
        command.text = stored.text;
        const auto it = oldIndex.find(command.source);
        if (it != oldIndex.end() && SameDrawing(old[it->second], command)) {
            // Old order A, B, C and new order C, A: C sets the mark to 2 and A is at 0, so which
            // of them lies on top may have flipped, and the whole layer is redrawn. The area list
            // can be left part filled here, so RedrawWhole() has to be checked first.
            if (anyStaying && it->second < lastStaying) {
                m_redrawWhole = true;
                return;
            }
            lastStaying = it->second;
            anyStaying = true;
            stays[it->second] = 1;
        } else {
            m_redrawAreas.push_back(stored.bounds);
        }
    }
    // Commands that left the layer or changed. A changed one adds both its old and its new bounds,
    // so a box that moved is wiped where it was and drawn where it is.
    for (std::size_t j = 0; j < old.size(); ++j) {
        if (!stays[j]) {
            m_redrawAreas.push_back(old[j].bounds);
        }
    }
}

bool StillLayer::MatchLayer(const std::vector<DrawCommand>& commands, const std::vector<PixelRect>& bounds,
                            std::vector<char>& kept) const {
    if (m_layer.empty()) {
        return false;
    }
    // The layer's commands must all still be drawn, unchanged, in their order.
    std::size_t next = 0;
    bool matches = true;
    // Layer A, C and frame A, B, C: B is passed over as drawn anew, and C still counts if B does
    // not overlap it. If it does, the count stops at 1 of 2 and the layer fails to match.
    SelectUncovered(commands, bounds, [&](std::size_t i) {
        if (next >= m_layer.size() || commands[i].source != m_layer[next].command.source) {
            return false;
        }
        matches = matches && SameDrawing(m_layer[next], commands[i]);
        ++next;
        return true;
    }, kept);
    // A layer command overlapped by a command drawn anew before it is never reached.
    return matches && next == m_layer.size();
}

void StillLayer::Plan(const std::vector<DrawCommand>& commands, const std::vector<PixelRect>& bounds) {
    // Unchanged since the last frame and not covered by what changed: the next frame's settled candidates.
    std::vector<char> unchanged;
    SelectUncovered(commands, bounds, [&](std::size_t i) {
        const auto it = m_previous.find(commands[i].source);
        return commands[i].source && it != m_previous.end() && SameDrawing(it->second, commands[i]);
    }, unchanged);
    // Settled: unchanged over the last two frames, so likely to stay so.
    std::vector<char> settled;
    std::size_t settledCount = 0;
    SelectUncovered(commands, bounds, [&](std::size_t i) {
        // A command first drawn in frame 1 is unchanged in frame 2 and settled in frame 3 at the
        // earliest.
        const bool still = unchanged[i] && m_previousUnchanged.count(commands[i].source) > 0;
        settledCount += still ? 1 : 0;
        return still;
    }, settled);

    std::vector<char> fromLayer;
    const bool layerMatches = MatchLayer(commands, bounds, fromLayer);
    m_redraw = false;
    if (settledCount > 0 && (!layerMatches || settledCount > m_layer.size())) {
        std::vector<Stored> next;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (settled[i]) {
                next.push_back(Store(commands[i], bounds[i]));
            }
        }
        FindRedrawAreas(m_layer, next);
        m_layer = std::move(next);
        m_kept = std::move(settled);
        m_inUse = m_redraw = true;
    } else if (layerMatches) {
        m_kept = std::move(fromLayer);
        m_inUse = true;
    } else {
        // The old layer list stays, so its texture can be used again if a later frame matches it.
        m_kept.assign(commands.size(), 0);
        m_inUse = false;
    }

    m_previous.clear();
    m_previousUnchanged.clear();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].source) {
            m_previous.insert_or_assign(commands[i].source, Store(commands[i], bounds[i]));
            if (unchanged[i]) {
                m_previousUnchanged.insert(commands[i].source);
            }
        }
    }
}

// An empty layer fails MatchLayer() and makes the next rebuild a whole one. The flags change at
// the next Plan(), so call this before planning the frame.
void StillLayer::Forget() { m_layer.clear(); }
