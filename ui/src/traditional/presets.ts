import type { TraditionalConfig } from '../engine';
import type { Preset } from '../common/preset';

const preset = (name: string, numPlayers: number, penaltyPerPlayer: number) => ({
  name,
  config: { numPlayers, penaltyPerPlayer },
});

export const traditionalPresets: readonly Preset<TraditionalConfig>[] = [
  preset('6-handed, 5bb', 6, 5),
  preset('8-handed, 6bb', 8, 6),
  preset('9-handed, 5bb', 9, 5),
  preset('9-handed, 6bb', 9, 6),
];

/** The option the drop-down shows whenever the panel is built anew. */
export const initialTraditionalPresetName = '8-handed, 6bb';
