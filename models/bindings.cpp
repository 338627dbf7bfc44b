// The page's view of the models: records as plain JS objects, lists as arrays.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

#include "bounty.hpp"
#include "progressive.hpp"
#include "traditional.hpp"

namespace corvantis {
namespace {

using emscripten::val;

// Copies the vector into a new JS array in the same order; an empty vector gives an empty array.
// Each element crosses through val(item), so a record type T needs a value_object registration in
// one of the binding blocks below, while numbers convert by themselves. The page owns the result,
// and editing it changes nothing in C++.
template <typename T>
val toArray(const std::vector<T>& items) {
  val array = val::array();
  for (const auto& item : items) array.call<void>("push", val(item));
  return array;
}

// Each row goes through the template above, so the page reads entry (r, c) as rows[r][c].
val toArray(const HeadsUpMatrix& matrix) {
  val rows = val::array();
  for (const auto& row : matrix) rows.call<void>("push", toArray(row));
  return rows;
}

// Converts element by element through the registered TraditionalPlayer fields, so the model works
// on its own copy of the list.
TraditionalPlayers traditionalPlayersFrom(const val& players) {
  return emscripten::vecFromJSArray<TraditionalPlayer>(players);
}

}  // namespace

// The block's body runs while the module starts up, before the page can call a function. The name
// in parentheses has to differ from that of the other blocks.
EMSCRIPTEN_BINDINGS(corvantis_models) {
  using emscripten::function;
  using emscripten::value_object;

  value_object<TraditionalPlayer>("TraditionalPlayer")
      .field("id", &TraditionalPlayer::id)
      .field("name", &TraditionalPlayer::name)
      .field("hasSquid", &TraditionalPlayer::hasSquid);
  value_object<TraditionalConfig>("TraditionalConfig")
      .field("numPlayers", &TraditionalConfig::numPlayers)
      .field("penaltyPerPlayer", &TraditionalConfig::penaltyPerPlayer);
  value_object<TraditionalResult>("TraditionalResult")
      .field("id", &TraditionalResult::id)
      .field("name", &TraditionalResult::name)
      .field("hasSquid", &TraditionalResult::hasSquid)
      .field("loserProbability", &TraditionalResult::loserProbability)
      .field("penaltyEquity", &TraditionalResult::penaltyEquity)
      .field("averageAnte", &TraditionalResult::averageAnte);

  // The unary plus turns the captureless lambda into a plain function pointer, from which embind
  // deduces the argument and return types. The same form is used for the other lambdas bound here.
  function("createTraditionalPlayers", +[](int n) { return toArray(createTraditionalPlayers(n)); });
  function(
      "computeTraditionalResults", +[](const val& players, const TraditionalConfig& config) {
        return toArray(computeTraditionalResults(traditionalPlayersFrom(players), config));
      });
  function(
      "traditionalHeadsUpMatrix", +[](const val& players, const TraditionalConfig& config) {
        return toArray(traditionalHeadsUpMatrix(traditionalPlayersFrom(players), config));
      });
  function("expectedHandsLeft", &expectedHandsLeft);
}

namespace {

BountyPlayers bountyPlayersFrom(const val& players) {
  return emscripten::vecFromJSArray<BountyPlayer>(players);
}

BountyPayouts bountyPayoutsFrom(const val& payouts) {
  return emscripten::vecFromJSArray<BountyPayout>(payouts);
}

// The page holds streakWinProbs as a plain object keyed by streak length, left
// out (or undefined) until the user sets a probability.
BountyConfig bountyConfigFrom(const val& config) {
  // The trailing {} leaves streakWinProbs as an empty optional, not an empty map.
  BountyConfig result{config["numPlayers"].as<int>(), bountyPayoutsFrom(config["payouts"]), {}};
  const val probs = config["streakWinProbs"];
  // Returning here keeps the optional empty, and streakWinProbability then answers 1/numPlayers
  // for every streak.
  if (probs.isUndefined() || probs.isNull()) return result;
  // An object without entries ends as an empty map, which acts like an absent one: each lookup
  // misses and falls back to 1/numPlayers.
  result.streakWinProbs.emplace();
  // Object.entries yields property keys as strings, so each goes through JavaScript's Number
  // before as<int>. For example {2: 0.4} arrives as ["2", 0.4] and is stored as 0.4 under the int
  // key 2, where streakWinProbability(2, ...) finds it.
  const val number = val::global("Number");
  const auto entries =
      emscripten::vecFromJSArray<val>(val::global("Object").call<val>("entries", probs));
  for (const val& entry : entries)
    (*result.streakWinProbs)[number(entry[0]).as<int>()] = entry[1].as<double>();
  return result;
}

}  // namespace

// BountyConfig has no value_object here: such a conversion expects every registered field to be
// present, while streakWinProbs may be missing. Functions that need the config therefore take a
// raw val and pass it through bountyConfigFrom.
EMSCRIPTEN_BINDINGS(corvantis_bounty) {
  using emscripten::function;
  using emscripten::value_object;

  value_object<BountyPlayer>("BountyPlayer")
      .field("id", &BountyPlayer::id)
      .field("name", &BountyPlayer::name)
      .field("consecutiveWins", &BountyPlayer::consecutiveWins);
  value_object<BountyPayout>("BountyPayout")
      .field("streak", &BountyPayout::streak)
      .field("perPlayer", &BountyPayout::perPlayer);
  value_object<BountyResult>("BountyResult")
      .field("id", &BountyResult::id)
      .field("name", &BountyResult::name)
      .field("consecutiveWins", &BountyResult::consecutiveWins)
      .field("penaltyEquity", &BountyResult::penaltyEquity)
      .field("averageAnte", &BountyResult::averageAnte);

  function("createBountyPlayers", +[](int n) { return toArray(createBountyPlayers(n)); });
  function(
      "computeBountyResults", +[](const val& players, const val& config) {
        return toArray(computeBountyResults(bountyPlayersFrom(players), bountyConfigFrom(config)));
      });
  function(
      "bountyHeadsUpMatrix", +[](const val& players, const val& config) {
        return toArray(bountyHeadsUpMatrix(bountyPlayersFrom(players), bountyConfigFrom(config)));
      });
  // An empty array gives 3, the model's default, not 0.
  function(
      "longestPayoutStreak",
      +[](const val& payouts) { return longestPayoutStreak(bountyPayoutsFrom(payouts)); });
  // Gives 0 for a streak that no payout lists; if a streak is listed twice, the first entry
  // counts.
  function(
      "bountyPayoutFor", +[](int streak, const val& payouts) {
        return bountyPayoutFor(streak, bountyPayoutsFrom(payouts));
      });
  // The whole config is converted first, so it must carry payouts even though the probability
  // doesn't depend on them.
  function(
      "streakWinProbability",
      +[](int k, const val& config) { return streakWinProbability(k, bountyConfigFrom(config)); });
}

namespace {

ProgressivePlayers progressivePlayersFrom(const val& players) {
  return emscripten::vecFromJSArray<ProgressivePlayer>(players);
}

SquidCounts squidCountsFrom(const val& counts) { return emscripten::vecFromJSArray<int>(counts); }

// The page names the format by its string.
std::string penaltyFormatName(const ProgressiveConfig& config) {
  return config.penaltyFormat == PenaltyFormat::multiplier ? "multiplier" : "linear";
}

// Any string other than "multiplier" selects linear, so a misspelt name raises no error.
void setPenaltyFormat(ProgressiveConfig& config, std::string name) {
  config.penaltyFormat = name == "multiplier" ? PenaltyFormat::multiplier : PenaltyFormat::linear;
}

// Builds a new array on each read; pushing to it doesn't alter the config it came from.
val multipliersOf(const ProgressiveConfig& config) { return toArray(config.multipliers); }

// Replaces the whole list. An empty array is valid and makes the multiplier 1 for every holding.
void setMultipliers(ProgressiveConfig& config, val list) {
  config.multipliers = emscripten::vecFromJSArray<double>(list);
}

// A copy of the numbers in a JavaScript Float64Array, which the page reads
// without a call back into the engine per number.
val float64Array(const double* numbers, std::size_t count) {
  // typed_memory_view only points into the module's heap. Constructing a Float64Array from that
  // view copies the numbers, so the result stays valid after the C++ vector is freed or the heap
  // grows.
  return val::global("Float64Array").new_(emscripten::typed_memory_view(count, numbers));
}

// Every figure the progressive view shows of one state, in one call: each seat's
// penalty equity and average ante, the heads-up matrix row by row, and the
// expected payers. Asked of the model in the order that fills its memo first
// and finds every later state there: equities, antes, matrix, payers.
val progressiveFigures(const val& counts, const ProgressiveConfig& config) {
  // Converted once and shared by all four model calls, so they describe the same state.
  const SquidCounts c = squidCountsFrom(counts);
  const std::vector<double> equity = progressiveEquity(c, config);
  const std::vector<double> antes = progressiveAverageAntes(c, config);
  // Flattened row by row: with n seats, entry (r, j) lies at r * n + j. For 3 seats, entry (1, 2)
  // is at index 5. The diagonal is kept as zeros, so the page can index without gaps.
  std::vector<double> matrix;
  matrix.reserve(c.size() * c.size());
  for (const auto& row : progressiveHeadsUpMatrix(c, config))
    matrix.insert(matrix.end(), row.begin(), row.end());
  val figures = val::object();
  // The copies must be made before returning, because equity, antes and matrix are destroyed with
  // this call.
  figures.set("penaltyEquity", float64Array(equity.data(), equity.size()));
  figures.set("averageAnte", float64Array(antes.data(), antes.size()));
  figures.set("matrix", float64Array(matrix.data(), matrix.size()));
  figures.set("expectedLosers", expectedLosers(c, config));
  return figures;
}

}  // namespace

// An unlimited cap arrives as Infinity in the double maxSquidsPerPlayer.
EMSCRIPTEN_BINDINGS(corvantis_progressive) {
  using emscripten::function;
  using emscripten::value_object;

  value_object<ProgressivePlayer>("ProgressivePlayer")
      .field("id", &ProgressivePlayer::id)
      .field("name", &ProgressivePlayer::name)
      .field("squidCount", &ProgressivePlayer::squidCount);
  // penaltyFormat and multipliers go through getter and setter pairs because neither the enum nor
  // std::vector<double> is registered with embind; the page sees a string and an array instead.
  value_object<ProgressiveConfig>("ProgressiveConfig")
      .field("numPlayers", &ProgressiveConfig::numPlayers)
      .field("totalSquids", &ProgressiveConfig::totalSquids)
      .field("squidValue", &ProgressiveConfig::squidValue)
      .field("penaltyFormat", &penaltyFormatName, &setPenaltyFormat)
      .field("multipliers", &multipliersOf, &setMultipliers)
      .field("firstHandSquids", &ProgressiveConfig::firstHandSquids)
      .field("maxSquidsPerPlayer", &ProgressiveConfig::maxSquidsPerPlayer);
  value_object<ProgressiveResult>("ProgressiveResult")
      .field("id", &ProgressiveResult::id)
      .field("name", &ProgressiveResult::name)
      .field("squidCount", &ProgressiveResult::squidCount)
      .field("penaltyEquity", &ProgressiveResult::penaltyEquity)
      .field("averageAnte", &ProgressiveResult::averageAnte);
  value_object<ProgressiveCacheSizes>("ProgressiveCacheSizes")
      .field("states", &ProgressiveCacheSizes::states);

  function("createProgressivePlayers", +[](int n) { return toArray(createProgressivePlayers(n)); });
  function(
      "computeProgressiveResults", +[](const val& players, const ProgressiveConfig& config) {
        return toArray(computeProgressiveResults(progressivePlayersFrom(players), config));
      });
  // Takes bare squid counts in seat order, unlike computeProgressiveResults, which takes player
  // records.
  function(
      "progressiveHeadsUpMatrix", +[](const val& counts, const ProgressiveConfig& config) {
        return toArray(progressiveHeadsUpMatrix(squidCountsFrom(counts), config));
      });
  function(
      "expectedLosers", +[](const val& counts, const ProgressiveConfig& config) {
        return expectedLosers(squidCountsFrom(counts), config);
      });
  // Already takes and returns val, so it needs no converting lambda.
  function("progressiveFigures", &progressiveFigures);
  function("maxPenaltyPool", &maxPenaltyPool);
  // No binding here empties the memo by itself; the page has to call this when a configuration
  // field other than squidValue changes, to free the tables kept for the old settings.
  function("clearProgressiveCaches", &clearProgressiveCaches);
  function("progressiveCacheSizes", &progressiveCacheSizes);
}

}  // namespace corvantis
