import { createBountyPlayers, type BountyConfig, type BountyPlayer } from '../engine';
import { updatePayouts } from './payouts';

// The bounty mode's actions: each takes the state and returns a new one in
// which only the replaced records are new objects, so derived values keyed on
// them recompute exactly when they must.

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
