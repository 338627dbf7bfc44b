import {
  createBountyPlayers,
  createProgressivePlayers,
  createTraditionalPlayers,
  type BountyConfig,
  type BountyPlayer,
  type ProgressiveConfig,
  type ProgressivePlayer,
  type TraditionalConfig,
  type TraditionalPlayer,
} from '../engine';
import type { Mode } from '../common/modes';

/** Everything the calculator holds. Actions replace fields; nothing is changed in place. */
export interface AppState {
  mode: Mode;
  traditionalConfig: TraditionalConfig;
  traditionalPlayers: TraditionalPlayer[];
  progressiveConfig: ProgressiveConfig;
  progressivePlayers: ProgressivePlayer[];
  bountyConfig: BountyConfig;
  bountyPlayers: BountyPlayer[];
}

export function createInitialState(): AppState {
  const traditionalConfig: TraditionalConfig = { numPlayers: 8, penaltyPerPlayer: 6 };
  const progressiveConfig: ProgressiveConfig = {
    numPlayers: 8,
    totalSquids: 10,
    squidValue: 6,
    penaltyFormat: 'linear',
    multipliers: [1, 1, 2, 2, 3, 3, 4],
    firstHandSquids: 1,
    maxSquidsPerPlayer: Infinity,
  };
  const bountyConfig: BountyConfig = {
    numPlayers: 9,
    payouts: [
      { streak: 3, perPlayer: 10 },
      { streak: 4, perPlayer: 20 },
    ],
  };
  return {
    mode: 'traditional',
    traditionalConfig,
    traditionalPlayers: createTraditionalPlayers(traditionalConfig.numPlayers),
    progressiveConfig,
    progressivePlayers: createProgressivePlayers(progressiveConfig.numPlayers),
    bountyConfig,
    bountyPlayers: createBountyPlayers(bountyConfig.numPlayers),
  };
}

/** Shows another mode; every mode's records stay as they are. */
export function selectMode(state: AppState, mode: Mode): AppState {
  return state.mode === mode ? state : { ...state, mode };
}
