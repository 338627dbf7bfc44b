import type { PenaltyFormat, ProgressiveConfig, ProgressivePlayer } from '../engine';
import { PlayerCountField } from '../app/PlayerCountField';
import { ConfigCard } from '../common/ConfigCard';
import { NumberField } from '../common/NumberField';
import { PresetSelect } from '../common/PresetSelect';
import { TextField } from '../common/TextField';
import {
  formatMaxSquidsPerPlayer,
  formatMultipliers,
  readFirstHandSquids,
  readMaxSquidsPerPlayer,
  readMultipliers,
  readProgressiveNumPlayers,
  readSquidValue,
  readTotalSquids,
} from './fields';
import { PenaltyFormatField } from './PenaltyFormatField';
import { progressivePresetPlaceholder, progressivePresets } from './presets';
import { SquidStateSection } from './SquidStateSection';

interface Props {
  config: ProgressiveConfig;
  players: readonly ProgressivePlayer[];
  onNumPlayersChange: (n: number) => void;
  onTotalSquidsChange: (total: number) => void;
  onSquidValueChange: (value: number) => void;
  onMaxSquidsPerPlayerChange: (cap: number) => void;
  onFirstHandSquidsChange: (squids: number) => void;
  onPenaltyFormatChange: (format: PenaltyFormat) => void;
  onMultipliersChange: (multipliers: number[]) => void;
  onPresetChange: (config: ProgressiveConfig) => void;
  onReset: () => void;
  onSquidCountChange: (id: number, step: 1 | -1) => void;
}

export function ProgressiveConfigPanel(props: Props) {
  const { config } = props;
  return (
    <ConfigCard>
      <PresetSelect
        id="progressive-preset"
        label="Preset"
        presets={progressivePresets}
        placeholder={progressivePresetPlaceholder}
        onPresetChange={props.onPresetChange}
      />
      <PlayerCountField
        id="progressive-num-players"
        value={config.numPlayers}
        onChange={props.onNumPlayersChange}
        read={readProgressiveNumPlayers}
      />
      <NumberField
        id="progressive-total-squids"
        label="Total squids"
        value={config.totalSquids}
        read={readTotalSquids}
        onChange={props.onTotalSquidsChange}
        hint="Game ends when all squids are distributed"
        min={1}
        max={20}
        step={1}
      />
      <TextField
        id="progressive-max-squids"
        label="Max squids per player"
        value={config.maxSquidsPerPlayer}
        read={readMaxSquidsPerPlayer}
        format={formatMaxSquidsPerPlayer}
        onChange={props.onMaxSquidsPerPlayerChange}
        placeholder="inf"
        hint={'Use "inf" for unlimited squids per player'}
      />
      <NumberField
        id="progressive-squid-value"
        label="Squid value (BB)"
        value={config.squidValue}
        read={readSquidValue}
        onChange={props.onSquidValueChange}
        hint="Bounty per squid"
        min={0}
        step={0.5}
      />
      <NumberField
        id="progressive-first-hand-squids"
        label="First hand squids"
        value={config.firstHandSquids}
        read={readFirstHandSquids}
        onChange={props.onFirstHandSquidsChange}
        hint="Squids awarded on the first hand of the game"
        min={1}
        max={3}
        step={1}
      />
      <PenaltyFormatField value={config.penaltyFormat} onChange={props.onPenaltyFormatChange} />
      {config.penaltyFormat === 'multiplier' && (
        <TextField
          id="progressive-multipliers"
          label="Multipliers"
          value={config.multipliers}
          read={readMultipliers}
          format={formatMultipliers}
          onChange={props.onMultipliersChange}
          placeholder="1,1,2,2,3,3,4"
          hint="Comma-separated multipliers for each squid position (e.g., 1,1,2,2,3,3,4)"
          class="font-mono"
        />
      )}
      <SquidStateSection
        config={config}
        players={props.players}
        onSquidCountChange={props.onSquidCountChange}
        onReset={props.onReset}
      />
    </ConfigCard>
  );
}
