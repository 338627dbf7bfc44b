import type { ChangeNote, Update } from '../common/change';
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
export function progressiveActions<S extends ProgressiveState>(update: Update<S>) {
  const reconfigure = (action: (state: S) => S, note: ChangeNote) => {
    clearProgressiveCaches();
    update(action, note);
  };
  const setting = (change: Parameters<typeof changeProgressiveSetting>[1], cleared?: string) =>
    reconfigure((s) => changeProgressiveSetting(s, change), {
      field: `progressive ${Object.keys(change)[0]}`,
      cleared,
    });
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
