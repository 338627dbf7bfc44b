import type { Update } from '../common/change';
import {
  createTraditionalPlayers,
  type TraditionalConfig,
  type TraditionalPlayer,
} from '../engine';

// The traditional mode's actions: each takes the state and returns a new one in
// which only the replaced records are new objects, so derived values keyed on
// them recompute exactly when they must. traditionalActions, at the end, hands
// them to the app, each with what its change tells Undo.

export interface TraditionalState {
  traditionalConfig: TraditionalConfig;
  traditionalPlayers: TraditionalPlayer[];
}

/** A new player count clears every squid, even when the count is unchanged. */
export function changeTraditionalNumPlayers<S extends TraditionalState>(state: S, k: number): S {
  return {
    ...state,
    traditionalConfig: { ...state.traditionalConfig, numPlayers: k },
    traditionalPlayers: createTraditionalPlayers(k),
  };
}

export function changeTraditionalPenalty<S extends TraditionalState>(state: S, v: number): S {
  return { ...state, traditionalConfig: { ...state.traditionalConfig, penaltyPerPlayer: v } };
}

/** A preset is a change of player count followed by a change of penalty, as one update. */
export function applyTraditionalPreset<S extends TraditionalState>(
  state: S,
  config: TraditionalConfig,
): S {
  return changeTraditionalPenalty(
    changeTraditionalNumPlayers(state, config.numPlayers),
    config.penaltyPerPlayer,
  );
}

export function toggleTraditionalSquid<S extends TraditionalState>(state: S, id: number): S {
  return {
    ...state,
    traditionalPlayers: state.traditionalPlayers.map((p) =>
      p.id === id ? { ...p, hasSquid: !p.hasSquid } : p,
    ),
  };
}

export function resetTraditionalPlayers<S extends TraditionalState>(state: S): S {
  return {
    ...state,
    traditionalPlayers: createTraditionalPlayers(state.traditionalConfig.numPlayers),
  };
}

/** The traditional actions of CalculatorApp, each one state update. */
export function traditionalActions<S extends TraditionalState>(update: Update<S>) {
  return {
    onTraditionalNumPlayersChange: (k: number) =>
      update((s) => changeTraditionalNumPlayers(s, k), {
        field: 'traditional players',
        cleared: `Number of players set to ${k}: every squid cleared.`,
      }),
    onTraditionalPenaltyChange: (v: number) =>
      update((s) => changeTraditionalPenalty(s, v), { field: 'traditional penalty' }),
    onTraditionalPresetChange: (config: TraditionalConfig) =>
      update((s) => applyTraditionalPreset(s, config), {
        cleared: 'Preset chosen: players and penalty set, every squid cleared.',
      }),
    onToggleSquid: (id: number) => update((s) => toggleTraditionalSquid(s, id)),
    onTraditionalReset: () =>
      update(resetTraditionalPlayers, { cleared: 'Player state reset: every squid cleared.' }),
  };
}

export type TraditionalActions = ReturnType<typeof traditionalActions<TraditionalState>>;
