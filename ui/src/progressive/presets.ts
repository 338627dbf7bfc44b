import type { PenaltyFormat, ProgressiveConfig } from '../engine';
import type { Preset } from '../common/preset';

const preset = (
  name: string,
  numPlayers: number,
  totalSquids: number,
  squidValue: number,
  penaltyFormat: PenaltyFormat,
): Preset<ProgressiveConfig> => ({
  name,
  config: {
    numPlayers,
    totalSquids,
    squidValue,
    penaltyFormat,
    multipliers: [1, 1, 2],
    firstHandSquids: 1,
    maxSquidsPerPlayer: Infinity,
  },
});

export const progressivePresets: readonly Preset<ProgressiveConfig>[] = [
  preset('6+8 Low (3bb, 1,1,2)', 6, 8, 3, 'multiplier'),
  preset('6+8 High (6bb, 1,1,2)', 6, 8, 6, 'multiplier'),
  preset('7+9 Low (3bb, 1,1,2)', 7, 9, 3, 'multiplier'),
  preset('7+9 High (6bb, 1,1,2)', 7, 9, 6, 'multiplier'),
  preset('8+10 Low (3bb, 1,1,2)', 8, 10, 3, 'multiplier'),
  preset('8+10 High (6bb, 1,1,2)', 8, 10, 6, 'multiplier'),
  preset('6+9 Linear (5bb)', 6, 9, 5, 'linear'),
  preset('8+10 Linear (6bb)', 8, 10, 6, 'linear'),
];

/** The drop-down's first entry, shown whenever the panel is built; it cannot be chosen. */
export const progressivePresetPlaceholder = 'Select a preset...';
