import type { Update } from '../common/change';
import { createBountyPlayers, type BountyConfig, type BountyPlayer } from '../engine';
import { updatePayouts } from './payouts';

// The bounty mode's actions: each takes the state and returns a new one in
// which only the replaced records are new objects, so derived values keyed on
// them recompute exactly when they must. bountyActions, at the end, hands them
// to the app, each with what its change tells Undo.

export interface BountyState {
  bountyConfig: BountyConfig;
  bountyPlayers: BountyPlayer[];
}

/** A new player count drops every custom probability and every streak, even when unchanged. */
export function changeBountyNumPlayers<S extends BountyState>(state: S, n: number): S {
  return {
    ...state,
    bountyConfig: { numPlayers: n, payouts: state.bountyConfig.payouts },
    bountyPlayers: createBountyPlayers(n),
  };
}

/** Sets the bounty for streak `s`; streaks and probabilities stay, even a streak now above L. */
export function changeBountyPayout<S extends BountyState>(state: S, s: number, w: number): S {
  const config = state.bountyConfig;
  return { ...state, bountyConfig: { ...config, payouts: updatePayouts(config.payouts, s, w) } };
}

/** Puts player `id` on a streak of `w`; a streak above 0 takes the button from anyone else. */
export function changeBountyStreak<S extends BountyState>(state: S, id: number, w: number): S {
  return {
    ...state,
    bountyPlayers: state.bountyPlayers.map((p) =>
      p.id === id
        ? { ...p, consecutiveWins: w }
        : w > 0 && p.consecutiveWins !== 0
          ? { ...p, consecutiveWins: 0 }
          : p,
    ),
  };
}

/** Stores the holder's chance of winning the next pot while on a streak of `k`. */
export function changeBountyStreakWinProb<S extends BountyState>(
  state: S,
  k: number,
  probability: number,
): S {
  const config = state.bountyConfig;
  return {
    ...state,
    bountyConfig: { ...config, streakWinProbs: { ...config.streakWinProbs, [k]: probability } },
  };
}

/** Nobody on a streak; the configuration, custom probabilities included, stays. */
export function resetBountyPlayers<S extends BountyState>(state: S): S {
  return { ...state, bountyPlayers: createBountyPlayers(state.bountyConfig.numPlayers) };
}

/** A preset's count and payouts, no custom probabilities, and a fresh player list. */
export function applyBountyPreset<S extends BountyState>(state: S, preset: BountyConfig): S {
  return {
    ...state,
    bountyConfig: { numPlayers: preset.numPlayers, payouts: preset.payouts },
    bountyPlayers: createBountyPlayers(preset.numPlayers),
  };
}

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
