/*
 * Sets up a headless world on a fake clock and drives the stage by stepping frames until it
 * reports rest. Open loads the tables into process-wide services, which Start then reads to pick
 * the hero, seed the random streams and build the screen. The stage and screen pointers are null
 * until Start has built them and again after CloseScreen. Commands and hashes gather in the
 * session's log, while the final figures are written only into the copy that Log returns.
 */
#include "sim/PlaySession.h"

#include "cards/CardHero.h"
#include "command/ContentHash.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/Singleton.h"
#include "data/DataLoader.h"
#include "engine/Random.h"
#include "stage/CardMove.h"
#include "stage/PlayScreenBuilder.h"
#include "stage/Stage.h"
#include "view/CardTemplates.h"

#include <string_view>
#include <utility>

namespace {

// The fake clock's step. The rules never read the frame length, only the
// order of events, so the simulator steps in coarse frames: every slide, clip
// and wait still takes at least one frame, and a run plays in a few frames a
// turn. The fixed steps (presentation timers only) are as long as a frame.
constexpr float kStepSeconds = 0.1f;

constexpr std::string_view kCuePrefix = "Sounds/";

}  // namespace

SessionOptions SessionOptions::ForBatch(std::filesystem::path content, std::string contentHash) {
    SessionOptions options;
    // The fingerprint and the store both read the path, so it is moved into the options only after
    // them.
    options.contentHash = contentHash.empty() ? ContentHash::Of(content) : std::move(contentHash);
    options.capture = false;
    options.resources = std::make_shared<ResourceStore>(content);
    options.content = std::move(content);
    return options;
}

// A shared store is taken only if its root equals the content path; otherwise the session makes
// its own. The world is built from the platform and the store, so both members must stay declared
// before it.
PlaySession::PlaySession(const SessionOptions& options)
    : m_capture(options.capture),
      m_hashes(options.hashes),
      m_logCapture(false, options.capture),
      m_resources(options.resources && options.resources->Root() == options.content
                      ? options.resources
                      : std::make_shared<ResourceStore>(options.content)),
      m_world(m_platform, *m_resources) {
    m_world.SetFixedDeltaTime(kStepSeconds);
    m_log.program = m_platform.VersionName();
    m_log.content = options.contentHash.empty() ? ContentHash::Of(options.content) : options.contentHash;
}

std::unique_ptr<PlaySession> PlaySession::Open(const SessionOptions& options, std::string& error) {
    std::error_code code;
    // With the error code passed in, a path that cannot be examined counts as no directory instead
    // of throwing.
    if (!std::filesystem::is_directory(options.content / "Json", code)) {
        error = "no content tables under " + (options.content / "Json").string();
        return nullptr;
    }
    std::unique_ptr<PlaySession> session(new PlaySession(options));
    CoreTemplates::Register(*session->m_resources);
    CardTemplates::Register(*session->m_resources);
    Singleton::Init();
    // The second test of IsInitialized guards the loader lookup: without the singleton the message
    // simply ends without the loader's reason.
    if (!Singleton::IsInitialized() || !Singleton::Get()->StartupComplete) {
        const DataLoader* loader = Singleton::IsInitialized() ? Singleton::Get()->GameData : nullptr;
        error = "the content under " + options.content.string() + " does not load" +
                (loader && !loader->LastError().empty() ? ": " + loader->LastError() : "");
        return nullptr;
    }
    return session;
}

bool PlaySession::Start(std::uint64_t seed, int hero, std::string& error) {
    // The id is tested before the old screen is closed, so an unknown hero leaves the current
    // screen and log in place.
    if (!GVar::Data().PickHero(hero)) {
        error = "no hero has the id " + std::to_string(hero);
        return false;
    }
    CloseScreen();
    // Seeding comes before the build and the first frame, because the deal in that frame must
    // already draw from this run's seed.
    Random::SeedProcess(seed);
    GVar::Game().HeroID = hero;
    m_stage = &PlayScreenBuilder::Build(m_world);
    m_screen = &m_stage->Object();
    // Climbs from the stage's object to the topmost parent, so that CloseScreen removes the whole
    // screen and not just the stage.
    while (m_screen->Parent()) {
        m_screen = m_screen->Parent();
    }
    m_log.seed = seed;
    m_log.hero = hero;
    m_log.commands.clear();
    m_leftWith.reset();
    m_log.hashes.clear();
    // The stage deals the first board when it first becomes active.
    StepFrames(1);
    if (!RunUntilRest()) {
        error = "the first board did not come to rest";
        return false;
    }
    return true;
}

void PlaySession::CloseScreen() {
    if (m_screen) {
        m_screen->DestroyImmediate();
    }
    m_screen = nullptr;
    m_stage = nullptr;
}

CardHero* PlaySession::Hero() const { return m_stage ? m_stage->Hero() : nullptr; }

CommandLog PlaySession::Log() const {
    CommandLog log = m_log;
    // The noted figures count only while the retry is the last command. If a run is left at score
    // 40 and turn 12, the log shows 40 and 12 until another command follows; then the new run's
    // own figures take over.
    if (m_leftWith && !log.commands.empty() && log.commands.back() == Command::Retry()) {
        log.finalScore = m_leftWith->first;
        log.finalTurn = m_leftWith->second;
    } else if (m_stage) {
        log.finalScore = m_stage->Props().Score;
        log.finalTurn = m_stage->Props().Turn;
    }
    return log;
}

bool PlaySession::AtRest() const { return m_stage && m_stage->IsAtRest(); }

// A stage already at rest steps no frame. The limit is simulated time, not real time: at 0.1 s a
// step, the default 60 s allows about 600 frames.
bool PlaySession::RunUntilRest(float maxSeconds) {
    bool atRest = AtRest();
    for (float elapsed = 0.0f; !atRest && elapsed < maxSeconds; elapsed += kStepSeconds) {
        StepFrames(1);
        atRest = AtRest();
    }
    // Without capture the lines and plays are dropped after each wait, so they do not pile up over
    // a long batch.
    if (!m_capture) {
        m_logCapture.Clear();
        m_platform.Audio().ClearPlays();
    }
    return atRest;
}

void PlaySession::StepFrames(int frames) { m_platform.StepFrames(m_world, frames, kStepSeconds); }

std::vector<std::string> PlaySession::TakeLogLines() {
    std::vector<std::string> lines = m_logCapture.Lines();
    m_logCapture.Clear();
    return lines;
}

std::vector<std::string> PlaySession::TakeCues() {
    std::vector<std::string> cues;
    for (const std::string& clip : m_platform.Audio().ClipNames()) {
        // A clip named "Sounds/Hit" is reported as "Hit"; a name without the prefix is kept whole.
        cues.push_back(clip.starts_with(kCuePrefix) ? clip.substr(kCuePrefix.size()) : clip);
    }
    m_platform.Audio().ClearPlays();
    return cues;
}
