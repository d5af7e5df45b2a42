/*
 * Turns batches of finished runs into one HTML page with its style and SVG charts inline, and
 * reads the list of heroes from the content. Html first passes over all results for what the
 * charts share (last level, best score, causes), then writes the table, and hands Series to
 * GroupedBars and counts by level and cause to StackedEnds, which return finished SVG text. A
 * batch's index picks its hero's colour throughout, so legends and bars agree. Names and labels
 * pass through Escape, and coordinates through Number. Write puts the page on disk.
 */
#include "sim/BalanceReport.h"

#include "cards/HeroUtil.h"
#include "core/GVar.h"
#include "data/DataCardTables.h"
#include "data/DataHeroGroup.h"
#include "data/DataLoader.h"
#include "sim/PlaySession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace {

// Sizes are in viewBox units, which the style stretches to the page's width. Both chart functions
// keep 10 units free on the right, so the plot is 1010 wide (1080 - 60 - 10) and 240 high (300 -
// 20 - 40), with y running from 20 at the top to 260 at the base line.
constexpr double kChartWidth = 1080.0;
constexpr double kChartHeight = 300.0;
constexpr double kLeft = 60.0;
constexpr double kBottom = 40.0;
constexpr double kTop = 20.0;

// A colour per hero and per cause of the end, told apart at a glance.
constexpr const char* kHeroColours[] = {"#4e79a7", "#f28e2b", "#59a14f", "#e15759", "#b07aa1", "#76b7b2"};
// Html's legend and StackedEnds both index this by the cause's place in the same list, so they
// must wrap alike: a tenth cause takes the first colour again.
constexpr const char* kCauseColours[] = {"#e15759", "#f28e2b", "#edc948", "#59a14f", "#76b7b2",
                                         "#4e79a7", "#b07aa1", "#9c755f", "#bab0ac"};

// Replaces the characters that would end a text or a double-quoted attribute. Single quotes stay
// as they are, so attributes that hold escaped text must use double quotes.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Whole values are written without decimals and others with one: 12 gives "12", 33.333 gives
// "33.3". It serves both coordinates and figures people read.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.1f", value);
    return text;
}

// Wraps round after the last colour, so a seventh hero shares the first one's.
const char* HeroColour(std::size_t index) { return kHeroColours[index % std::size(kHeroColours)]; }

// A value axis from 0 to a round number at or above `most`.
double AxisTop(double most) {
    // Charts divide by the axis top and log10 needs a positive number, so a chart without values
    // gets an axis to 1.
    if (most <= 0.0) {
        return 1.0;
    }
    // The power of ten at or below `most`, then raised by the smallest factor that reaches it. For
    // 730 the step is 100; 100, 200 and 500 fall short, so the top is 1000. For 23 the step is 10
    // and the top 50.
    const double step = std::pow(10.0, std::floor(std::log10(most)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (step * factor >= most) {
            return step * factor;
        }
    }
    return step * 10.0;
}

// One series of a chart: a name, a colour and a value per category.
struct Series {
    std::string name;
    std::string colour;
    // Indexed like the categories of the chart. GroupedBars draws a category past the end as 0.
    std::vector<double> values;
    // Optional whiskers per category (low, high), drawn over the bars.
    std::vector<std::pair<double, double>> ranges;
};

std::string Legend(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string html = "<p class=\"legend\">";
    for (const auto& [name, colour] : entries) {
        // Only the name is escaped: the colours come from the constant tables above.
        html += "<span><i style=\"background:" + colour + "\"></i>" + Escape(name) + "</span>";
    }
    return html + "</p>\n";
}

// Bars per category, one per series side by side, with a value axis and the categories below.
std::string GroupedBars(const std::string& label, const std::vector<std::string>& categories,
                        const std::vector<Series>& series, const std::string& unit) {
    // The upper whisker ends count as well as the bars, as a whisker can rise above its bar and
    // would otherwise leave the plot.
    double most = 0.0;
    for (const Series& s : series) {
        for (double v : s.values) {
            most = std::max(most, v);
        }
        for (const auto& range : s.ranges) {
            most = std::max(most, range.second);
        }
    }
    const double top = AxisTop(most);
    const double plotWidth = kChartWidth - kLeft - 10.0;
    const double plotHeight = kChartHeight - kTop - kBottom;
    const double slot = categories.empty() ? plotWidth : plotWidth / static_cast<double>(categories.size());
    // The bars of a category share 80% of its slot, and none is wider than 48. Ten categories with
    // three series give slots of 101 and bars of about 26.9; a single category would give 269 and
    // is held to 48. The max avoids a division by zero when there are no series.
    const double bar = std::min(48.0, slot * 0.8 / static_cast<double>(std::max<std::size_t>(1, series.size())));
    // SVG's y grows downwards, so the value is flipped: 0 lands on 260 and `top` on 20.
    const auto y = [&](double v) { return kTop + plotHeight * (1.0 - v / top); };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(kChartWidth) + " " +
                      Number(kChartHeight) + "\" role=\"img\" aria-label=\"" + Escape(label) + "\">\n";
    // Five lines cut the axis into quarters: with a top of 50 they stand at 0, 12.5, 25, 37.5 and
    // 50.
    for (int tick = 0; tick <= 4; ++tick) {
        const double value = top * tick / 4.0;
        svg += "<line class=\"grid\" x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kChartWidth - 10.0) + "\" y1=\"" +
               Number(y(value)) + "\" y2=\"" + Number(y(value)) + "\"/><text class=\"tick\" x=\"" +
               Number(kLeft - 6.0) + "\" y=\"" + Number(y(value) + 4.0) + "\" text-anchor=\"end\">" + Number(value) +
               "</text>\n";
    }
    for (std::size_t c = 0; c < categories.size(); ++c) {
        // Centres the group in its slot: three bars of 26.9 in a slot of 101 leave about 10.1 free
        // on either side.
        const double groupLeft = kLeft + slot * static_cast<double>(c) + (slot - bar * static_cast<double>(series.size())) / 2.0;
        for (std::size_t s = 0; s < series.size(); ++s) {
            const double value = c < series[s].values.size() ? series[s].values[c] : 0.0;
            const double x = groupLeft + bar * static_cast<double>(s);
            // The rectangle starts at the value's height and reaches down to the base line. It is
            // 2 narrower than its share, which leaves a gap between neighbours. Browsers show the
            // title element as a tooltip.
            svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y(value)) + "\" width=\"" + Number(bar - 2.0) +
                   "\" height=\"" + Number(y(0.0) - y(value)) + "\" fill=\"" + series[s].colour + "\"><title>" +
                   Escape(series[s].name + ", " + categories[c] + ": " + Number(value) + " " + unit) +
                   "</title></rect>\n";
            // A value of 0 draws no whisker. Html gives levels without runs a median of 0 and an
            // empty range, which would leave a stray mark on the base line.
            if (c < series[s].ranges.size() && value > 0.0) {
                const auto [low, high] = series[s].ranges[c];
                const double mid = x + (bar - 2.0) / 2.0;
                svg += "<line class=\"whisker\" x1=\"" + Number(mid) + "\" x2=\"" + Number(mid) + "\" y1=\"" +
                       Number(y(low)) + "\" y2=\"" + Number(y(high)) + "\"/>\n";
            }
        }
        svg += "<text class=\"tick\" x=\"" + Number(kLeft + slot * (static_cast<double>(c) + 0.5)) + "\" y=\"" +
               Number(kChartHeight - kBottom + 18.0) + "\" text-anchor=\"middle\">" + Escape(categories[c]) +
               "</text>\n";
    }
    svg += "<line class=\"axis\" x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kChartWidth - 10.0) + "\" y1=\"" +
           Number(y(0.0)) + "\" y2=\"" + Number(y(0.0)) + "\"/>\n";
    svg += "<text class=\"unit\" x=\"" + Number(kLeft) + "\" y=\"" + Number(kChartHeight - 4.0) + "\">" +
           Escape(unit) + "</text>\n</svg>\n";
    return svg;
}

using EndsByLevel = std::map<int, std::map<std::string, int>>;

// The most runs that ended on one level.
int MostOnALevel(const EndsByLevel& ends) {
    // Adds up the causes of each level, since StackedEnds piles them into one bar: 3 runs of one
    // cause and 2 of another make a bar of 5. Scaling by the largest single cause would let bars
    // outgrow the chart.
    int most = 0;
    for (const auto& [level, byCause] : ends) {
        int total = 0;
        for (const auto& [cause, count] : byCause) {
            total += count;
        }
        most = std::max(most, total);
    }
    return most;
}

// Runs stacked by what ended them, one bar per level, on an axis up to `top`.
std::string StackedEnds(const std::vector<std::string>& levels, const std::vector<std::string>& causes,
                        const EndsByLevel& ends, const std::vector<int>& levelNumbers, double top) {
    const double plotHeight = kChartHeight - kTop - kBottom;
    const double plotWidth = kChartWidth - kLeft - 10.0;
    const double slot = levels.empty() ? plotWidth : plotWidth / static_cast<double>(levels.size());
    const double bar = std::min(64.0, slot * 0.7);
    // Gives a length, not a position: with a top of 10, 3 runs are 72 units high. Callers subtract
    // it from the base line at kTop + plotHeight.
    const auto height = [&](double v) { return plotHeight * v / top; };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Number(kChartWidth) + " " +
                      Number(kChartHeight) + "\" role=\"img\" aria-label=\"What ended the runs, by level\">\n";
    for (int tick = 0; tick <= 4; ++tick) {
        const double value = top * tick / 4.0;
        const double y = kTop + plotHeight - height(value);
        svg += "<line class=\"grid\" x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kChartWidth - 10.0) + "\" y1=\"" +
               Number(y) + "\" y2=\"" + Number(y) + "\"/><text class=\"tick\" x=\"" + Number(kLeft - 6.0) +
               "\" y=\"" + Number(y + 4.0) + "\" text-anchor=\"end\">" + Number(value) + "</text>\n";
    }
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const double x = kLeft + slot * static_cast<double>(l) + (slot - bar) / 2.0;
        double base = 0.0;
        // `ends` holds only levels on which a run ended, so a missing level is normal here. Its
        // column stays empty but keeps its label.
        const auto level = ends.find(levelNumbers[l]);
        for (std::size_t c = 0; c < causes.size(); ++c) {
            int count = 0;
            if (level != ends.end()) {
                const auto it = level->second.find(causes[c]);
                count = it == level->second.end() ? 0 : it->second;
            }
            // Skips the rectangle but not the index, so later causes keep the colour the legend
            // gives them.
            if (count == 0) {
                continue;
            }
            // Each piece starts where the last one ended. With a top of 10, a base of 2 and a
            // count of 3, the piece begins at 260 - 120 = 140 and is 72 high, so it ends at 212,
            // just above the 48 units already drawn.
            const double y = kTop + plotHeight - height(base + count);
            svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(bar) + "\" height=\"" +
                   Number(height(count)) + "\" fill=\"" + kCauseColours[c % std::size(kCauseColours)] + "\"><title>" +
                   Escape("level " + levels[l] + ", " + causes[c] + ": " + std::to_string(count)) + "</title></rect>\n";
            base += count;
        }
        svg += "<text class=\"tick\" x=\"" + Number(x + bar / 2.0) + "\" y=\"" + Number(kChartHeight - kBottom + 18.0) +
               "\" text-anchor=\"middle\">" + Escape(levels[l]) + "</text>\n";
    }
    svg += "<line class=\"axis\" x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kChartWidth - 10.0) + "\" y1=\"" +
           Number(kTop + plotHeight) + "\" y2=\"" + Number(kTop + plotHeight) + "\"/>\n";
    svg += "<text class=\"unit\" x=\"" + Number(kLeft) + "\" y=\"" + Number(kChartHeight - 4.0) +
           "\">runs, by the level they ended on</text>\n</svg>\n";
    return svg;
}

// Takes a copy, as sorting must not reorder the caller's list. An even count gives the mean of the
// middle two: 3 and 8 give 5.5. An empty list gives 0, which the charts draw as no bar.
double Median(std::vector<int> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// The class names here (grid, axis, whisker, tick, unit, legend, note) are those the functions of
// this file write into the page, so renaming one means changing both. Without the stroke rules the
// SVG lines would not show, as SVG lines have no stroke by default.
constexpr const char* kStyle = R"(body{font-family:sans-serif;margin:24px;color:#222;background:#fafafa;max-width:1120px}
h1{font-size:22px;margin:0 0 4px}h2{font-size:18px;margin:28px 0 6px}p.note{color:#555;margin:0 0 12px}
table{border-collapse:collapse;margin:8px 0}td,th{border:1px solid #ccc;padding:4px 10px;text-align:right}
th{background:#eee}td:first-child,th:first-child{text-align:left}
svg{width:100%;height:auto;background:#fff;border:1px solid #ddd}
.grid{stroke:#e4e4e4}.axis{stroke:#888}.whisker{stroke:#222;stroke-width:2}
.tick,.unit{font-size:13px;fill:#444}.legend span{margin-right:16px;font-size:14px}
.legend i{display:inline-block;width:12px;height:12px;margin-right:5px;vertical-align:-1px}
h3{font-size:15px;margin:14px 0 4px})";

}  // namespace

std::optional<std::vector<BalanceReport::Hero>> BalanceReport::Heroes(const std::filesystem::path& content,
                                                                       std::string& error) {
    SessionOptions options;
    options.content = content;
    options.capture = false;
    // The session is opened before GVar::Data() is read and lives until the function returns, so
    // the table is read while it is open. When it does not open, `error` is as Open left it.
    const auto session = PlaySession::Open(options, error);
    if (!session) {
        return std::nullopt;
    }
    std::vector<Hero> heroes;
    if (const auto table = GVar::Data().Cards.FindAs<DataHeroGroup>(eCardType::Hero)) {
        for (const DataHeroRef& hero : table->data) {
            heroes.push_back({hero->id, HeroUtil::GetCharacterName(*hero)});
        }
    }
    // An absent hero table and an empty one end up here alike, so a caller that gets a list can
    // count on at least one hero.
    if (heroes.empty()) {
        error = "the content has no heroes";
        return std::nullopt;
    }
    return heroes;
}

std::string BalanceReport::Html(const std::vector<Batch>& batches, std::uint64_t seed, const std::string& contentHash,
                                const std::string& bot) {
    const std::string title = "Tapcrawl balance: seed " + std::to_string(seed) + ", content " + contentHash;
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       Escape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
                       Escape(title) + "</h1>\n";
    int runs = 0;
    // Starting at 1 gives the level charts a column even when there are no runs at all.
    int lastLevel = 1;
    int bestScore = 0;
    // A set names each cause once and in sorted order, so the colours depend on which causes occur
    // and not on the order of the runs.
    std::set<std::string> causeSet;
    for (const Batch& batch : batches) {
        runs += static_cast<int>(batch.outcome.results.size());
        for (const RunResult& result : batch.outcome.results) {
            lastLevel = std::max(lastLevel, result.level);
            bestScore = std::max(bestScore, result.score);
            causeSet.insert(result.cause);
        }
    }
    html += "<p class=\"note\">" + std::to_string(runs) + " runs by the " + Escape(bot) + " bot; each hero plays seeds " +
            std::to_string(seed) + " onwards.</p>\n";

    std::vector<std::pair<std::string, std::string>> heroLegend;
    for (std::size_t h = 0; h < batches.size(); ++h) {
        heroLegend.emplace_back(batches[h].hero.name, HeroColour(h));
    }

    // The figures in a table first: what a designer compares before looking closer.
    html += "<h2>Per hero</h2>\n<table><tr><th>Hero</th><th>Runs</th><th>Mean level</th><th>Median score</th>"
            "<th>Best score</th><th>Mean turns</th><th>Revived</th></tr>\n";
    for (const Batch& batch : batches) {
        const auto& results = batch.outcome.results;
        std::vector<int> scores;
        double levels = 0.0;
        double turns = 0.0;
        int revived = 0;
        for (const RunResult& result : results) {
            scores.push_back(result.score);
            levels += result.level;
            turns += result.turn;
            revived += result.revived ? 1 : 0;
        }
        // A hero without runs is divided by 1 instead of 0, so the means show 0 and not NaN.
        const double n = std::max<double>(1.0, static_cast<double>(results.size()));
        html += "<tr><td>" + Escape(batch.hero.name) + "</td><td>" + std::to_string(results.size()) + "</td><td>" +
                Number(levels / n) + "</td><td>" + Number(Median(scores)) + "</td><td>" +
                std::to_string(scores.empty() ? 0 : *std::max_element(scores.begin(), scores.end())) + "</td><td>" +
                Number(turns / n) + "</td><td>" + std::to_string(revived) + "</td></tr>\n";
    }
    html += "</table>\n";

    std::vector<std::string> levelNames;
    std::vector<int> levelNumbers;
    // Every level up to the last gets a column, including those on which no run ended, so gaps
    // stay visible. The names and the numbers are filled together because StackedEnds reads both
    // by the same index.
    for (int level = 1; level <= lastLevel; ++level) {
        levelNames.push_back(std::to_string(level));
        levelNumbers.push_back(level);
    }

    // Levels reached: the share of each hero's runs that ended on each level.
    std::vector<Series> reached;
    // Turns by level reached: the median with the range from the fewest to the most.
    std::vector<Series> turns;
    for (std::size_t h = 0; h < batches.size(); ++h) {
        const auto& results = batches[h].outcome.results;
        Series share{batches[h].hero.name, HeroColour(h), {}, {}};
        Series played{batches[h].hero.name, HeroColour(h), {}, {}};
        for (const int level : levelNumbers) {
            // Holds the turns of this hero's runs that ended on this level. Its size feeds the
            // share chart, and its median and extremes the turns chart.
            std::vector<int> onLevel;
            for (const RunResult& result : results) {
                if (result.level == level) {
                    onLevel.push_back(result.turn);
                }
            }
            // Dividing by the hero's own number of runs lets heroes with different counts compare:
            // 3 of 20 runs gives 15.
            share.values.push_back(results.empty() ? 0.0 : 100.0 * static_cast<double>(onLevel.size()) /
                                                                 static_cast<double>(results.size()));
            played.values.push_back(Median(onLevel));
            played.ranges.emplace_back(onLevel.empty() ? 0 : *std::min_element(onLevel.begin(), onLevel.end()),
                                       onLevel.empty() ? 0 : *std::max_element(onLevel.begin(), onLevel.end()));
        }
        reached.push_back(std::move(share));
        turns.push_back(std::move(played));
    }
    html += "<h2>Levels reached</h2>\n" + Legend(heroLegend) +
            GroupedBars("Levels reached", levelNames, reached, "% of the hero's runs, by the level they ended on");

    // Scores in ten equal bins up to the best score.
    constexpr int kBins = 10;
    // Rounding the top first gives even bin edges: a best score of 730 makes the axis 1000 and
    // each bin 100 wide. A best score of 0 still gives an axis of 1, so the width is never 0.
    const double binWidth = AxisTop(bestScore) / kBins;
    std::vector<std::string> bins;
    for (int b = 0; b < kBins; ++b) {
        bins.push_back(Number(binWidth * b) + "–" + Number(binWidth * (b + 1)));
    }
    std::vector<Series> scores;
    for (std::size_t h = 0; h < batches.size(); ++h) {
        Series counts{batches[h].hero.name, HeroColour(h), std::vector<double>(kBins, 0.0), {}};
        for (const RunResult& result : batches[h].outcome.results) {
            // A score equal to the axis top would fall just past the last bin: with a best score
            // of 1000, 1000 / 100 is 10, which is held to 9. A score of 730 goes to bin 7.
            const int bin = std::min(kBins - 1, static_cast<int>(result.score / binWidth));
            counts.values[static_cast<std::size_t>(bin)] += 1.0;
        }
        scores.push_back(std::move(counts));
    }
    html += "<h2>Score distribution</h2>\n" + Legend(heroLegend) +
            GroupedBars("Score distribution", bins, scores, "runs, by score");
    html += "<h2>Turns per level</h2>\n<p class=\"note\">Turns a run played in all, by the level it ended on: "
            "the bar is the median, the line runs from the fewest to the most.</p>\n" +
            Legend(heroLegend) + GroupedBars("Turns per level", levelNames, turns, "turns played, by level reached");

    // This list fixes the order of the causes for the legend and for all the stacked charts below.
    const std::vector<std::string> causes(causeSet.begin(), causeSet.end());
    std::vector<std::pair<std::string, std::string>> causeLegend;
    for (std::size_t c = 0; c < causes.size(); ++c) {
        causeLegend.emplace_back(causes[c], kCauseColours[c % std::size(kCauseColours)]);
    }
    html += "<h2>What ended the runs, by level</h2>\n" + Legend(causeLegend);
    // One chart per hero, all on the same axis so that their bars compare.
    std::vector<EndsByLevel> ends(batches.size());
    // The counts of all heroes must be complete before the first chart is drawn, as any of them
    // may hold the tallest bar. That is why counting and drawing are two loops.
    int most = 0;
    for (std::size_t h = 0; h < batches.size(); ++h) {
        for (const RunResult& result : batches[h].outcome.results) {
            // Indexing a map creates a missing entry with a count of 0, so the first run of a
            // level and cause needs no special case.
            ++ends[h][result.level][result.cause];
        }
        most = std::max(most, MostOnALevel(ends[h]));
    }
    for (std::size_t h = 0; h < batches.size(); ++h) {
        html += "<h3>" + Escape(batches[h].hero.name) + "</h3>\n" +
                StackedEnds(levelNames, causes, ends[h], levelNumbers, AxisTop(most));
    }
    html += "</body>\n</html>\n";
    return html;
}

bool BalanceReport::Write(const std::filesystem::path& file, const std::string& html, std::string& error) {
    // Replaces an existing file. Binary mode keeps the line ends as "\n" on Windows too, so the
    // same page has the same bytes on each platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << html;
    // A file that could not be opened also leaves the stream failed, so this one check covers the
    // open as well.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
