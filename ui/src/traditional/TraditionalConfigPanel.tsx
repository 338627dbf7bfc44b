import type { TraditionalConfig, TraditionalPlayer } from '../engine';
import { fewestPlayers, readPlayerCount, stepperMaxPlayers } from '../app/playerCount';
import { ConfigCard } from '../common/ConfigCard';
import { NumberField } from '../common/NumberField';
import { PresetSelect } from '../common/PresetSelect';
import { readAmount } from '../format/fields';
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
      <NumberField
        id="traditional-num-players"
        label="Number of players"
        value={config.numPlayers}
        read={readPlayerCount}
        onChange={props.onNumPlayersChange}
        min={fewestPlayers}
        max={stepperMaxPlayers}
        step={1}
      />
      <NumberField
        id="traditional-penalty"
        label="Penalty per player (BB)"
        value={config.penaltyPerPlayer}
        read={readAmount}
        onChange={props.onPenaltyChange}
        min={0}
        step={0.5}
      />
      <PlayerStateSection
        numPlayers={config.numPlayers}
        players={players}
        onToggleSquid={props.onToggleSquid}
        onReset={props.onReset}
      />
    </ConfigCard>
  );
}
