import { clearProgressiveCaches, type PenaltyFormat, type ProgressiveConfig } from '../engine';
import {
  applyProgressivePreset,
  changeProgressiveNumPlayers,
  changeProgressiveSetting,
  changeProgressiveSquidCount,
  resetProgressivePlayers,
  type ProgressiveState,
} from './actions';

/**
 * The progressive actions of CalculatorApp. A memo entry holds only for the
 * configuration it was computed under, and its key leaves out some fields, so
 * every configuration action, the reset and a preset empty the memo tables before
 * the new state is computed. Squid-count changes keep them: each state has its
 * own key, and states met before cost only lookups.
 */
export function progressiveActions<S extends ProgressiveState>(
  update: (action: (state: S) => S) => void,
) {
  const reconfigure = (action: (state: S) => S) => {
    clearProgressiveCaches();
    update(action);
  };
  const setting = (change: Parameters<typeof changeProgressiveSetting>[1]) =>
    reconfigure((s) => changeProgressiveSetting(s, change));
  return {
    onProgressiveNumPlayersChange: (n: number) =>
      reconfigure((s) => changeProgressiveNumPlayers(s, n)),
    onProgressiveTotalSquidsChange: (totalSquids: number) => setting({ totalSquids }),
    onProgressiveSquidValueChange: (squidValue: number) => setting({ squidValue }),
    onMaxSquidsPerPlayerChange: (maxSquidsPerPlayer: number) => setting({ maxSquidsPerPlayer }),
    onFirstHandSquidsChange: (firstHandSquids: number) => setting({ firstHandSquids }),
    onPenaltyFormatChange: (penaltyFormat: PenaltyFormat) => setting({ penaltyFormat }),
    onMultipliersChange: (multipliers: number[]) => setting({ multipliers }),
    onProgressivePresetChange: (config: ProgressiveConfig) =>
      reconfigure((s) => applyProgressivePreset(s, config)),
    onProgressiveReset: () => reconfigure(resetProgressivePlayers),
    onProgressiveSquidCountChange: (id: number, step: 1 | -1) =>
      update((s) => changeProgressiveSquidCount(s, id, step)),
  };
}

export type ProgressiveActions = ReturnType<typeof progressiveActions<ProgressiveState>>;
