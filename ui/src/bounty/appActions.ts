import type { Update } from '../common/change';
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
export function bountyActions<S extends BountyState>(update: Update<S>) {
  return {
    onBountyNumPlayersChange: (n: number) =>
      update((s) => changeBountyNumPlayers(s, n), {
        field: 'bounty players',
        cleared: `Number of players set to ${n}: button state and win probabilities reset.`,
      }),
    onBountyPayoutChange: (streak: number, perPlayer: number) =>
      update((s) => changeBountyPayout(s, streak, perPlayer), { field: `bounty ${streak}` }),
    onBountyStreakChange: (id: number, wins: number) =>
      update((s) => changeBountyStreak(s, id, wins)),
    /** `byReset`: set back to the default by the sliders' RESET, with the other sliders, as one step. */
    onBountyStreakWinProbChange: (streak: number, probability: number, byReset = false) =>
      update(
        (s) => changeBountyStreakWinProb(s, streak, probability),
        byReset
          ? {
              field: 'bounty win probabilities reset',
              cleared: 'Win probabilities reset to the default.',
            }
          : { field: `bounty win probability ${streak}` },
      ),
    onBountyReset: () =>
      update(resetBountyPlayers, { cleared: 'Button state reset: nobody holds the button.' }),
    onBountyPresetChange: (config: BountyConfig) =>
      update((s) => applyBountyPreset(s, config), {
        cleared:
          'Preset chosen: players and bounties set, button state and win probabilities reset.',
      }),
  };
}

export type BountyActions = ReturnType<typeof bountyActions<BountyState>>;
