import {
  computeTraditionalResults,
  expectedHandsLeft,
  traditionalHeadsUpMatrix,
  type TraditionalConfig,
  type TraditionalPlayer,
} from '../engine';
import { countSquidHolders } from './summary';

/** The traditional mode's kept values that follow its players and its configuration. */
export const computeTraditionalValues = (
  players: readonly TraditionalPlayer[],
  config: TraditionalConfig,
) => ({
  traditionalResults: computeTraditionalResults(players, config),
  traditionalMatrix: traditionalHeadsUpMatrix(players, config),
});

/** The expected hands left, which follows the players alone. */
export const traditionalHandsLeft = (players: readonly TraditionalPlayer[]) =>
  expectedHandsLeft(players.length, countSquidHolders(players));
