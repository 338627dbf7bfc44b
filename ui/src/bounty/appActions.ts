import type { BountyConfig } from '../engine';
import {
  applyBountyPreset,
  changeBountyNumPlayers,
  changeBountyPayout,
  changeBountyStreak,
  changeBountyStreakWinProb,
  resetBountyPlayers,
  type BountyState,
} from './actions';

/** The bounty actions of CalculatorApp, each one state update. */
export function bountyActions<S extends BountyState>(update: (action: (state: S) => S) => void) {
  return {
    onBountyNumPlayersChange: (n: number) => update((s) => changeBountyNumPlayers(s, n)),
    onBountyPayoutChange: (streak: number, perPlayer: number) =>
      update((s) => changeBountyPayout(s, streak, perPlayer)),
    onBountyStreakChange: (id: number, wins: number) =>
      update((s) => changeBountyStreak(s, id, wins)),
    onBountyStreakWinProbChange: (streak: number, probability: number) =>
      update((s) => changeBountyStreakWinProb(s, streak, probability)),
    onBountyReset: () => update(resetBountyPlayers),
    onBountyPresetChange: (config: BountyConfig) => update((s) => applyBountyPreset(s, config)),
  };
}

export type BountyActions = ReturnType<typeof bountyActions<BountyState>>;
