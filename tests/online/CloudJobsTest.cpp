/*
 * Runs the game's cloud jobs through CloudQueue, first with jobs that a test finishes by hand and
 * then with the real ones against a TapcrawlServer started in the same process. The parameterised
 * tests run once per store, and each builds its own OnlineFixture, which starts the server, points
 * the shared CloudEndpoint at it and puts a queue in a headless world. A test pushes a job and
 * steps frames until the queue is empty, then reads the job's status and result fields. An empty
 * queue says only that the jobs ended, so success is checked on each job.
 */
#include "core/CoreTemplates.h"
#include "core/Singleton.h"
#include "engine/Log.h"
#include "engine/ResourceStore.h"
#include "online/AccountSignInProvider.h"
#include "online/CloudAuth.h"
#include "online/CloudBaseJob.h"
#include "online/CloudEndpoint.h"
#include "online/CloudJobInitAuth.h"
#include "online/CloudJobLoadMyScore.h"
#include "online/CloudJobLoadRunTicket.h"
#include "online/CloudJobLoadUser.h"
#include "online/CloudJobSaveMyScore.h"
#include "online/CloudJobSaveUser.h"
#include "online/CloudJobSignInAccount.h"
#include "online/CloudJobSignInAnonymous.h"
#include "online/CloudQueue.h"
#include "online/CloudUser.h"
#include "online/CloudDatabase.h"
#include "server/TapcrawlServer.h"
#include "server/TestDatabase.h"
#include "sim/Replay.h"
#include "support/RecordedRun.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace {

// A job whose request the test finishes by hand.
class ManualJob : public CloudBaseJob {
public:
    // Read when the queue starts the job, so it has to be set before that step.
    bool failAtStart = false;
    // Looked at only in Update, so setting it ends the job at the queue's next poll and not at
    // once.
    bool done = false;
    // Counts the finishing poll too, which lets a test show both when polling began and that it
    // stopped.
    int polls = 0;
    void Update() override {
        ++polls;
        if (done) {
            SetSucceeded();
        }
    }
    const char* Name() const override { return "ManualJob"; }

protected:
    // Without failAtStart the job is left neither succeeded nor failed, so it keeps the queue
    // occupied until a test sets done.
    void StartImpl() override {
        if (failAtStart) {
            SetFailed();
        }
    }
};

// A second concrete type, so that HasType and the log lines can tell the dropped job from the
// others.
class OtherJob : public ManualJob {
public:
    const char* Name() const override { return "OtherJob"; }
};

// A real service on loopback on a store of the test's own (a temporary SQLite
// file or PostgreSQL database), with a queue on a headless world.
struct OnlineFixture {
    // The steps depend on each other: the server needs the database's address, the endpoint needs
    // the port that Start returns, and only then is there a service for jobs to reach.
    explicit OnlineFixture(TestDatabase::eKind kind) : database(kind) {
        ServerConfig config;
        config.db = database.Url();
        config.secret = "a-test-secret-of-some-length";
        config.passwordLimits = PasswordLimits::Minimum();
        server = std::make_unique<TapcrawlServer>(std::move(config));
        url = "http://127.0.0.1:" + std::to_string(server->Start());
        CloudEndpoint::SetTimeouts({1000, 2000, 2000});
        CloudEndpoint::Configure(url, dir.Path());
        queue = &t.world.CreateObject("Cloud").AddComponent<CloudQueue>();
        t.world.Flush();
    }
    // The endpoint is shared by the whole process, so it is cleared here or the next test would
    // inherit the address of a stopped server. AMissingRecordIsToldApartFromAFailedRead has
    // already stopped the server itself, so Stop is called a second time there.
    ~OnlineFixture() {
        server->Stop();
        CloudEndpoint::Clear();
    }

    // Steps frames until `done` holds; requests are answered in real time.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
        // The steady clock keeps the limit right even if the system time is changed during the
        // test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so one that already holds costs no frame,
        // and one that came true in the last step still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            t.Step();
            // Gives the server's threads time to answer instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Returns true at once on an empty queue, and false when jobs are still left after ten
    // seconds.
    bool RunQueue() { return PumpUntil([this] { return queue->IsEmpty(); }); }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a
    // failure the user may be null, so callers assert on it before going on.
    std::shared_ptr<CloudUser> SignInAnonymously() {
        auto job = std::make_shared<CloudJobSignInAnonymous>(CloudAuth::DefaultInstance());
        queue->Push(job);
        EXPECT_TRUE(RunQueue());
        return job->User;
    }

    // Members are destroyed in reverse order: the world with its queue goes first, then the
    // server, and the folder and the database they work on go last. Keep this order when adding
    // members.
    TestDatabase database;
    TempDir dir;
    std::unique_ptr<TapcrawlServer> server;
    std::string url;
    TestWorld t;
    // Belongs to the world in t; this is only a way to reach it.
    CloudQueue* queue = nullptr;
};

// Answers the account question with a fixed account.
class ScriptedPrompt : public IAccountPrompt {
public:
    // An empty optional plays the player who cancels the question.
    explicit ScriptedPrompt(std::optional<AccountAnswer> answer) : m_answer(std::move(answer)) {}
    // Answers inside the call itself, so the sign-in never has to wait for a dialog.
    void AskForAccount(AnswerDelegate answer) override { answer(m_answer); }

private:
    std::optional<AccountAnswer> m_answer;
};

// The cloud jobs against a service on each store.
class CloudJobsTest : public ::testing::TestWithParam<TestDatabase::eKind> {
protected:
    // A skip here keeps the test body from running, so no fixture is built on a store this machine
    // does not have, and the test counts as skipped rather than failed.
    void SetUp() override {
        if (const std::string why = TestDatabase::Unavailable(GetParam()); !why.empty()) {
            GTEST_SKIP() << why;
        }
    }
};

}  // namespace

TEST(CloudQueueTest, RunsOneJobAtATimeAndDropsJobsThatFailAtStart) {
    TestWorld t;
    auto& queue = t.world.CreateObject("Cloud").AddComponent<CloudQueue>();
    t.world.Flush();
    auto first = std::make_shared<ManualJob>();
    auto dropped = std::make_shared<OtherJob>();
    dropped->failAtStart = true;
    auto third = std::make_shared<ManualJob>();
    int finishedHandlers = 0;
    // The casts give the list one element type, which the loop needs since one of the jobs is an
    // OtherJob.
    for (const auto& job : {std::static_pointer_cast<ManualJob>(first), std::static_pointer_cast<ManualJob>(dropped),
                            std::static_pointer_cast<ManualJob>(third)}) {
        job->OnFinished().Add([&](ICloudJob&) { ++finishedHandlers; });
        queue.Push(job);
    }
    EXPECT_TRUE(queue.HasType<OtherJob>());      // only waiting
    EXPECT_FALSE(queue.HasType<CloudBaseJob>());  // a base class never matches

    queue.ProcessQueue();
    EXPECT_EQ(first->Status(), eCloudJobStatus::Working);
    EXPECT_EQ(third->Status(), eCloudJobStatus::None);
    EXPECT_EQ(first->polls, 0);  // first polled in the next step
    // The first job is polled here but is not done, so the third must go on waiting.
    queue.ProcessQueue();
    EXPECT_EQ(third->Status(), eCloudJobStatus::None);

    first->done = true;
    LogCapture log;
    queue.ProcessQueue();
    // The first finished and, in the same step, the dropped one was skipped and the third started.
    EXPECT_EQ(third->Status(), eCloudJobStatus::Working);
    EXPECT_TRUE(dropped->IsFailed());
    // Every job got a handler, yet only the first one's ran: a job that fails at its start is
    // dropped without being announced.
    EXPECT_EQ(finishedHandlers, 1);
    EXPECT_TRUE(log.Contains("JobFinished : ManualJob"));
    EXPECT_FALSE(log.Contains("JobFinished : OtherJob"));
    EXPECT_FALSE(queue.IsEmpty());

    third->done = true;
    queue.ProcessQueue();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(finishedHandlers, 2);
}

TEST(CloudQueueTest, AQueueThatWentQuietTakesTheNextJobPushedOnTheFrames) {
    TestWorld t;
    auto& queue = t.world.CreateObject("Cloud").AddComponent<CloudQueue>();
    t.world.Flush();
    // Idle frames first, so that even the first round starts on a queue that had nothing to do.
    t.Step(3);
    // Twice over: a queue stepped only by frames runs a job pushed before its first frame and after it emptied.
    for (int round = 0; round < 2; ++round) {
        auto job = std::make_shared<ManualJob>();
        bool finished = false;
        job->OnFinished().Add([&](ICloudJob&) { finished = true; });
        queue.Push(job);
        // The first frame only starts the job; the second polls it once, and the third polls it
        // again and finds it done, which makes two polls.
        t.Step();
        EXPECT_EQ(job->Status(), eCloudJobStatus::Working) << "round " << round;
        t.Step();
        EXPECT_EQ(job->polls, 1) << "round " << round;
        job->done = true;
        t.Step();
        EXPECT_TRUE(finished) << "round " << round;
        EXPECT_TRUE(queue.IsEmpty());
        // Checks that polling has stopped, and leaves the queue idle again for the second round.
        t.Step(3);
        EXPECT_EQ(job->polls, 2) << "a finished job is not polled again";
    }
}

TEST_P(CloudJobsTest, AMissingRecordIsToldApartFromAFailedRead) {
    OnlineFixture f(GetParam());
    const auto user = f.SignInAnonymously();
    ASSERT_TRUE(user);
    const auto db = CloudDatabase::DefaultInstance()->RootReference();

    // Signing in alone stores no user record, so a fresh player is a sure case of a missing one.
    auto missing = std::make_shared<CloudJobLoadUser>(db, user->UserId());
    f.queue->Push(missing);
    ASSERT_TRUE(f.RunQueue());
    EXPECT_TRUE(missing->IsFailed());
    EXPECT_TRUE(missing->RecordMissing);

    // The server goes away: the read fails without calling the record missing, and the queue moves on.
    f.server->Stop();
    auto unreachable = std::make_shared<CloudJobLoadUser>(db, user->UserId());
    // Queued behind the failing job to show that a failure does not block what follows.
    auto next = std::make_shared<CloudJobLoadMyScore>(db, user->UserId());
    bool nextFinished = false;
    next->OnFinished().Add([&](ICloudJob&) { nextFinished = true; });
    LogCapture log;
    f.queue->Push(unreachable);
    f.queue->Push(next);
    ASSERT_TRUE(f.RunQueue());
    EXPECT_TRUE(unreachable->IsFailed());
    EXPECT_FALSE(unreachable->RecordMissing);
    EXPECT_TRUE(log.Contains("LoadUser Failed"));
    EXPECT_TRUE(nextFinished);
    EXPECT_TRUE(next->IsFailed());
    // A failed read leaves the job a usable default score entry.
    EXPECT_EQ(next->Score.display_name, "Anonymous");
}

TEST_P(CloudJobsTest, AScoreOfARunOnItsTicketReachesTheRanking) {
    OnlineFixture f(GetParam());
    const auto user = f.SignInAnonymously();
    ASSERT_TRUE(user);
    const auto db = CloudDatabase::DefaultInstance()->RootReference();
    // The ticket is asked for hero 1, and the run below is recorded for the same hero.
    auto ticketJob = std::make_shared<CloudJobLoadRunTicket>(db, 1);
    f.queue->Push(ticketJob);
    ASSERT_TRUE(f.RunQueue());
    ASSERT_TRUE(ticketJob->IsSucceeded());
    ASSERT_TRUE(ticketJob->Ticket);
    EXPECT_EQ(ticketJob->Ticket->uid, user->UserId());
    EXPECT_EQ(ticketJob->Ticket->hero, 1);

    // A few commands of a run on the ticket's seed, played at a person's pace.
    CommandLog run = RecordedRun(ticketJob->Ticket->seed, 1);
    // Cutting the run makes its recorded score and turn wrong, so the replay below works out the
    // values that fit the four commands left.
    run.commands.resize(4);
    std::string error;
    const auto replayed = Replay::Run(run, ResourceStore::DefaultRoot(), error);
    ASSERT_TRUE(replayed) << error;
    run.finalScore = replayed->score;
    run.finalTurn = replayed->turn;
    // A score of 0 would prove nothing, because a player without a stored score also loads as 0.
    ASSERT_GT(run.finalScore, 0);
    run.ticket = ticketJob->Ticket->text;
    for (std::size_t i = 0; i < run.commands.size(); ++i) {
        // The wait is real, so the times written, 400, 800, 1200 and 1600 ms, have truly passed
        // since the ticket was issued.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        run.commandMs.push_back(400 * static_cast<std::int64_t>(i + 1));
    }

    auto save = std::make_shared<CloudJobSaveMyScore>(db, DBScore(user->UserId(), "me", run.finalScore, run.hero),
                                                      run.ToJson());
    f.queue->Push(save);
    ASSERT_TRUE(f.RunQueue());
    EXPECT_TRUE(save->IsSucceeded());
    auto load = std::make_shared<CloudJobLoadMyScore>(db, user->UserId());
    f.queue->Push(load);
    ASSERT_TRUE(f.RunQueue());
    ASSERT_TRUE(load->IsSucceeded());
    EXPECT_EQ(load->Score.score, run.finalScore);
}

// Tries an empty log, JSON that is no run, and a genuine run without a ticket; each must be
// refused and none may leave a score behind.
TEST_P(CloudJobsTest, AScoreWithoutAVerifiedRunIsRefused) {
    OnlineFixture f(GetParam());
    const auto user = f.SignInAnonymously();
    ASSERT_TRUE(user);
    const auto db = CloudDatabase::DefaultInstance()->RootReference();

    // A run without a ticket is checked but does not rank.
    const CommandLog offline = RecordedRun(5, 1);
    for (const std::string& runLog : {std::string(), std::string("{\"not\":\"a run\"}"), offline.ToJson()}) {
        // Tells the genuine log by its layout, a brace followed by a line break. It claims its own
        // true score, so that a wrong score cannot be the reason for its refusal; the others claim
        // 999999.
        const std::int64_t score = runLog.starts_with("{\n") ? offline.finalScore : 999999;
        auto save = std::make_shared<CloudJobSaveMyScore>(db, DBScore(user->UserId(), "cheat", score, 1), runLog);
        f.queue->Push(save);
        ASSERT_TRUE(f.RunQueue());
        EXPECT_TRUE(save->IsFailed()) << runLog;
    }
    auto load = std::make_shared<CloudJobLoadMyScore>(db, user->UserId());
    LogCapture log;
    f.queue->Push(load);
    ASSERT_TRUE(f.RunQueue());
    // A missing score counts as a successful load of 0, unlike a missing user record, which fails
    // the job.
    EXPECT_TRUE(load->IsSucceeded());
    EXPECT_TRUE(log.Contains("LoadMyScore not exist"));
    EXPECT_EQ(load->Score.score, 0);
}

TEST_P(CloudJobsTest, AnAccountSignInIsRestoredOnTheNextLaunch) {
    OnlineFixture f(GetParam());
    ScriptedPrompt prompt(AccountAnswer{"dana", "correct horse battery", true});
    AccountSignInProvider::SetPrompt(&prompt);
    auto signIn = std::make_shared<CloudJobSignInAccount>(CloudAuth::DefaultInstance(), "client");
    f.queue->Push(signIn);
    ASSERT_TRUE(f.RunQueue());
    // The provider holds a pointer to a local object, so it is reset before the checks below can
    // leave the test early.
    AccountSignInProvider::SetPrompt(nullptr);
    ASSERT_TRUE(signIn->IsSucceeded());
    ASSERT_TRUE(signIn->User);
    const std::string uid = signIn->User->UserId();

    struct stat info {};
    ASSERT_EQ(::stat((f.dir.Path() / CloudAuth::kCredentialFile).c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The next launch starts from the data folder alone.
    CloudEndpoint::Configure(f.url, f.dir.Path());
    auto init = std::make_shared<CloudJobInitAuth>();
    LogCapture log;
    f.queue->Push(init);
    ASSERT_TRUE(f.RunQueue());
    ASSERT_TRUE(init->User);
    EXPECT_EQ(init->User->UserId(), uid);
    EXPECT_TRUE(log.Contains("User exist"));

    // The restored user can write as itself: the refresh credential gets it a token.
    auto save = std::make_shared<CloudJobSaveUser>(CloudDatabase::DefaultInstance()->RootReference(), uid,
                                                   DBUser("dana", 5, false));
    f.queue->Push(save);
    ASSERT_TRUE(f.RunQueue());
    EXPECT_TRUE(log.Contains("SaveUser Succeeded"));
}

// The queue must still empty after a cancelled question: the job ends as failed, without a user.
TEST_P(CloudJobsTest, ACancelledAccountQuestionFailsTheSignIn) {
    OnlineFixture f(GetParam());
    ScriptedPrompt prompt(std::nullopt);
    AccountSignInProvider::SetPrompt(&prompt);
    auto signIn = std::make_shared<CloudJobSignInAccount>(CloudAuth::DefaultInstance(), "client");
    LogCapture log;
    f.queue->Push(signIn);
    ASSERT_TRUE(f.RunQueue());
    AccountSignInProvider::SetPrompt(nullptr);
    EXPECT_TRUE(signIn->IsFailed());
    EXPECT_FALSE(signIn->User);
    EXPECT_TRUE(log.Contains("AccountSignIn : Failed"));
}

// The generator puts the store's name into each test's name, so a failure shows which store it
// happened on.
INSTANTIATE_TEST_SUITE_P(Stores, CloudJobsTest,
                         ::testing::Values(TestDatabase::eKind::Sqlite, TestDatabase::eKind::Postgres),
                         [](const auto& info) { return std::string(TestDatabase::Name(info.param)); });
