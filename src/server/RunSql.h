#pragma once

// SQL that both stores run on their runs table, as literals so that they join
// other literals at compile time (placeholders, which differ, stay outside).

// A run (columns 0 to 8) with its player's score record (9) and account name (10).
#define TAPCRAWL_SQL_PUBLIC_RUNS                                                                              \
    "SELECT r.run_id, r.uid, r.score, r.hero, r.content, r.created_at, r.turn, r.daily, r.log, n.json, a.name " \
    "FROM runs r LEFT JOIN nodes n ON n.path = 'scores/' || r.uid LEFT JOIN accounts a ON a.uid = r.uid "

// A run (columns 0 to 8) and its rank in its day's daily ranking (9), from
// runs r: the runs with a higher score, plus those with the same score and an
// earlier place, each counted on a range of the day's index.
#define TAPCRAWL_SQL_DAILY_STANDING                                                                  \
    "SELECT r.run_id, r.uid, r.score, r.hero, r.content, r.created_at, r.turn, r.daily, r.log, "     \
    "(SELECT count(*) FROM runs o WHERE o.daily = r.daily AND o.score > r.score) + "                 \
    "(SELECT count(*) FROM runs o WHERE o.daily = r.daily AND o.score = r.score AND "                \
    "(o.created_at < r.created_at OR (o.created_at = r.created_at AND o.run_id < r.run_id))) + 1 "   \
    "FROM runs r "

// The order of a daily ranking: the best score first, equal scores by the earlier run.
#define TAPCRAWL_SQL_DAILY_ORDER " ORDER BY r.score DESC, r.created_at ASC, r.run_id ASC "
