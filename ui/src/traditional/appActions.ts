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
export function traditionalActions<S extends TraditionalState>(
  update: (action: (state: S) => S) => void,
) {
  return {
    onTraditionalNumPlayersChange: (k: number) => update((s) => changeTraditionalNumPlayers(s, k)),
    onTraditionalPenaltyChange: (v: number) => update((s) => changeTraditionalPenalty(s, v)),
    onTraditionalPresetChange: (config: TraditionalConfig) =>
      update((s) => applyTraditionalPreset(s, config)),
    onToggleSquid: (id: number) => update((s) => toggleTraditionalSquid(s, id)),
    onTraditionalReset: () => update(resetTraditionalPlayers),
  };
}

export type TraditionalActions = ReturnType<typeof traditionalActions<TraditionalState>>;
