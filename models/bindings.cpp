// The page's view of the models: records as plain JS objects, lists as arrays.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <vector>

#include "traditional.hpp"

namespace corvantis {
namespace {

using emscripten::val;

template <typename T>
val toArray(const std::vector<T>& items) {
  val array = val::array();
  for (const auto& item : items) array.call<void>("push", val(item));
  return array;
}

val toArray(const HeadsUpMatrix& matrix) {
  val rows = val::array();
  for (const auto& row : matrix) rows.call<void>("push", toArray(row));
  return rows;
}

TraditionalPlayers traditionalPlayersFrom(const val& players) {
  return emscripten::vecFromJSArray<TraditionalPlayer>(players);
}

}  // namespace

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

  function(
      "createTraditionalPlayers", +[](int n) { return toArray(createTraditionalPlayers(n)); });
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

}  // namespace corvantis
