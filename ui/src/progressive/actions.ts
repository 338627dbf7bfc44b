import type { ChangeNote, Update } from '../common/change';
import {
  clearProgressiveCaches,
  createProgressivePlayers,
  type PenaltyFormat,
  type ProgressiveConfig,
  type ProgressivePlayer,
} from '../engine';

// The progressive mode's state changes: each returns a new state in which only
// the replaced records are new objects. Emptying the model's memo tables is
// progressiveActions' part, at the end, so these stay pure.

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

// The model's memo holds its figures in squid values, so the states met under
// one squid value serve every other.
const keepsMemo = (field: string) => field === 'squidValue';

/** Whether the memo tables still serve after the configuration changes from `before` to `after`. */
export const progressiveMemoServes = (before: ProgressiveConfig, after: ProgressiveConfig) =>
  (Object.keys(before) as (keyof ProgressiveConfig)[]).every(
    (field) => keepsMemo(field) || before[field] === after[field],
  );

/**
 * The progressive actions of CalculatorApp. Every configuration action but the
 * squid value's, the reset and a preset empty the memo tables before the new
 * state is computed, so they hold only the current configuration's states.
 * Squid-count changes keep them (each state has its own key, and states met
 * before cost only lookups), and so does a new squid value.
 */
export function progressiveActions<S extends ProgressiveState>(update: Update<S>) {
  const reconfigure = (action: (state: S) => S, note: ChangeNote) => {
    clearProgressiveCaches();
    update(action, note);
  };
  const setting = (change: Parameters<typeof changeProgressiveSetting>[1], cleared?: string) =>
    (Object.keys(change).every(keepsMemo) ? update : reconfigure)(
      (s) => changeProgressiveSetting(s, change),
      { field: `progressive ${Object.keys(change)[0]}`, cleared },
    );
  return {
    onProgressiveNumPlayersChange: (n: number) =>
      reconfigure((s) => changeProgressiveNumPlayers(s, n), {
        field: 'progressive players',
        cleared: `Number of players set to ${n}: every squid count cleared.`,
      }),
    // The squids handed out stay, but the total the player entered is replaced.
    onProgressiveTotalSquidsChange: (totalSquids: number) =>
      setting({ totalSquids }, `Total squids set to ${totalSquids}.`),
    onProgressiveSquidValueChange: (squidValue: number) => setting({ squidValue }),
    onMaxSquidsPerPlayerChange: (maxSquidsPerPlayer: number) => setting({ maxSquidsPerPlayer }),
    onFirstHandSquidsChange: (firstHandSquids: number) => setting({ firstHandSquids }),
    onPenaltyFormatChange: (penaltyFormat: PenaltyFormat) => setting({ penaltyFormat }),
    onMultipliersChange: (multipliers: number[]) => setting({ multipliers }),
    onProgressivePresetChange: (config: ProgressiveConfig) =>
      reconfigure((s) => applyProgressivePreset(s, config), {
        cleared: 'Preset chosen: every setting replaced, every squid count cleared.',
      }),
    onProgressiveReset: () =>
      reconfigure(resetProgressivePlayers, { cleared: 'Squid counts reset to none.' }),
    onProgressiveSquidCountChange: (id: number, step: 1 | -1) =>
      update((s) => changeProgressiveSquidCount(s, id, step)),
  };
}

export type ProgressiveActions = ReturnType<typeof progressiveActions<ProgressiveState>>;
