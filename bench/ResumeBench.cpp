// Rebuilding an interrupted run on the play screen as the app does at launch:
// a whole recorded greedy run (a few hundred commands) replayed by the
// screen's resume, frame by frame on the headless platform. The goal is a
// few hundred commands in well under a second of wall time.

#include "stage/Stage.h"
#include "command/RunRecorder.h"
#include "core/CoreTemplates.h"
#include "core/GVar.h"
#include "core/GameInstance.h"
#include "core/GlobalConfig.h"
#include "core/Singleton.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene.h"
#include "sim/BotRun.h"
#include "sim/GreedyBot.h"
#include "sim/PlaySession.h"
#include "ui/UIUtil.h"
#include "view/CardTemplates.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

CommandLog RecordRun(std::string& error) {
    SessionOptions options;
    options.capture = false;
    auto session = PlaySession::Open(options, error);
    CommandLog log;
    GreedyBot bot;
    if (!session || !BotRun::Play(*session, bot, 3, 1, error, &log)) {
        return {};
    }
    return log;
}

void BM_ResumeWholeRun(benchmark::State& state) {
    std::string error;
    const CommandLog run = RecordRun(error);
    if (run.commands.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tapcrawl-resume-bench";
    long frames = 0;
    double gameSeconds = 0.0;
    LogCapture quiet;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        HeadlessPlatform platform;
        ResourceStore resources(ResourceStore::DefaultRoot());
        World world(platform, resources);
        RunRecorder recorder(dir);
        CoreTemplates::Register(resources);
        CardTemplates::Register(resources);
        Singleton::Init();
        GVar::Config().ShowTutorial = false;
        GameScenes::Register(world);
        world.RegisterService<RunRecorder>(recorder);
        recorder.RequestResume(run);
        world.LoadScene(GameScenes::Main);
        platform.StepFrames(world, 2);
        const MainScene* scene = UIUtil::FindDialog<MainScene>(world);
        while (scene && scene->IsResuming()) {
            platform.StepFrame(world, 1.0f / 60.0f);
            ++frames;
        }
        gameSeconds += world.GetTime().time;
        quiet.Clear();
        if (!scene || !scene->GetStage() || scene->GetStage()->Props().Score != run.finalScore) {
            state.SkipWithError("the rebuilt run does not end on its recorded score");
            break;
        }
    }
    std::filesystem::remove_all(dir);
    state.counters["commands"] = static_cast<double>(run.commands.size());
    state.counters["frames_per_resume"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // How long the rebuild would take played at the game's own pace.
    state.counters["game_seconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["commands_per_second"] = benchmark::Counter(
        static_cast<double>(run.commands.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ResumeWholeRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
