import type { TraditionalConfig, TraditionalPlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { PlayerCountField } from '../common/PlayerCountField';
import { ConfigCard } from '../common/ConfigCard';
import { InputField } from '../common/InputField';
import { PresetSelect } from '../common/PresetSelect';
import { penaltyRule } from './fieldRules';
import { PlayerStateSection } from './PlayerStateSection';
import { initialTraditionalPresetName, traditionalPresets } from './presets';

interface Props {
  config: TraditionalConfig;
  players: readonly TraditionalPlayer[];
  onNumPlayersChange: (k: number) => void;
  onPenaltyChange: (v: number) => void;
  onPresetChange: (config: TraditionalConfig) => void;
  onToggleSquid: (id: number) => void;
  onReset: () => void;
  /** Every player's figures, in list order, for the tiles. */
  figures: readonly PlayerFigures[];
}

export function TraditionalConfigPanel(props: Props) {
  const { config, players } = props;
  return (
    <ConfigCard>
      <PresetSelect
        id="traditional-preset"
        label="Preset"
        presets={traditionalPresets}
        initialName={initialTraditionalPresetName}
        onPresetChange={props.onPresetChange}
      />
      <PlayerCountField
        id="traditional-num-players"
        value={config.numPlayers}
        onChange={props.onNumPlayersChange}
      />
      <InputField
        id="traditional-penalty"
        label="Penalty per player (BB)"
        value={config.penaltyPerPlayer}
        rule={penaltyRule}
        onChange={props.onPenaltyChange}
      />
      <PlayerStateSection
        numPlayers={config.numPlayers}
        players={players}
        onToggleSquid={props.onToggleSquid}
        onReset={props.onReset}
        figures={props.figures}
      />
    </ConfigCard>
  );
}
