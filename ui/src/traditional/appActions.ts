import type { Update } from '../common/change';
import type { TraditionalConfig } from '../engine';
import {
  applyTraditionalPreset,
  changeTraditionalNumPlayers,
  changeTraditionalPenalty,
  resetTraditionalPlayers,
  toggleTraditionalSquid,
  type TraditionalState,
} from './actions';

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
