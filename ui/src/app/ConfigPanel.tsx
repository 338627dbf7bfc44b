import type { Mode, TraditionalConfig, TraditionalPlayer } from '../engine';
import { TraditionalConfigPanel } from '../traditional/TraditionalConfigPanel';

interface Props {
  mode: Mode;
  traditionalConfig: TraditionalConfig;
  traditionalPlayers: readonly TraditionalPlayer[];
  onTraditionalNumPlayersChange: (k: number) => void;
  onTraditionalPenaltyChange: (v: number) => void;
  onTraditionalPresetChange: (config: TraditionalConfig) => void;
  onToggleSquid: (id: number) => void;
  onTraditionalReset: () => void;
}

/**
 * The active mode's configuration panel. Only that panel exists, so a panel is
 * built afresh each time its mode is selected. The progressive and bounty panels
 * come with their modes.
 */
export function ConfigPanel(props: Props) {
  switch (props.mode) {
    case 'traditional':
      return (
        <TraditionalConfigPanel
          config={props.traditionalConfig}
          players={props.traditionalPlayers}
          onNumPlayersChange={props.onTraditionalNumPlayersChange}
          onPenaltyChange={props.onTraditionalPenaltyChange}
          onPresetChange={props.onTraditionalPresetChange}
          onToggleSquid={props.onToggleSquid}
          onReset={props.onTraditionalReset}
        />
      );
    default:
      return null;
  }
}
