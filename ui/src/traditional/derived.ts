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

/**
 * No heads-up entry of n players at penalty x lies beyond n × |x|: a player's
 * equity is at most |x| (holding a squid) and at least −(n − 1) × |x| (the loser).
 */
export const traditionalMatrixBound = (n: number, config: TraditionalConfig) =>
  n * Math.abs(config.penaltyPerPlayer);
