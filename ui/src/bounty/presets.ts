import type { BountyConfig } from '../engine';
import type { Preset } from '../common/preset';

const preset = (name: string, numPlayers: number, ...amounts: number[]) => ({
  name,
  config: { numPlayers, payouts: amounts.map((perPlayer, i) => ({ streak: 3 + i, perPlayer })) },
});

export const bountyPresets: readonly Preset<BountyConfig>[] = [
  preset('9-handed, 10/20', 9, 10, 20),
  preset('8-handed, 10/20', 8, 10, 20),
  preset('6-handed, 10/20', 6, 10, 20),
  preset('9-handed, 10 only', 9, 10),
];

/** The drop-down's first entry, shown until a preset is chosen. */
export const bountyPresetPlaceholder = 'Select a preset...';
