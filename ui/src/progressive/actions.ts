import {
  createProgressivePlayers,
  type ProgressiveConfig,
  type ProgressivePlayer,
} from '../engine';

// The progressive mode's state changes: each returns a new state in which only
// the replaced records are new objects. Emptying the model's memo tables is the
// caller's part (see progressiveActions), so these stay pure.

export interface ProgressiveState {
  progressiveConfig: ProgressiveConfig;
  progressivePlayers: ProgressivePlayer[];
}

/** One configuration field (not the number of players); the counts stay, fitting or not. */
export function changeProgressiveSetting<S extends ProgressiveState>(
  state: S,
  change: Partial<Omit<ProgressiveConfig, 'numPlayers'>>,
): S {
  return { ...state, progressiveConfig: { ...state.progressiveConfig, ...change } };
}

/** A new number of players starts a fresh table, even when the number is unchanged. */
export function changeProgressiveNumPlayers<S extends ProgressiveState>(state: S, n: number): S {
  return {
    ...state,
    progressiveConfig: { ...state.progressiveConfig, numPlayers: n },
    progressivePlayers: createProgressivePlayers(n),
  };
}

/** A preset replaces the whole configuration and starts a fresh table. */
export function applyProgressivePreset<S extends ProgressiveState>(
  state: S,
  config: ProgressiveConfig,
): S {
  return {
    ...state,
    progressiveConfig: { ...config },
    progressivePlayers: createProgressivePlayers(config.numPlayers),
  };
}

export function resetProgressivePlayers<S extends ProgressiveState>(state: S): S {
  return {
    ...state,
    progressivePlayers: createProgressivePlayers(state.progressiveConfig.numPlayers),
  };
}

/** One squid more or fewer for one player, never below 0; the total is the panel's check. */
export function changeProgressiveSquidCount<S extends ProgressiveState>(
  state: S,
  id: number,
  step: 1 | -1,
): S {
  return {
    ...state,
    progressivePlayers: state.progressivePlayers.map((p) =>
      p.id === id ? { ...p, squidCount: Math.max(0, p.squidCount + step) } : p,
    ),
  };
}
