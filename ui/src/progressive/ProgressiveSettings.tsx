import type { PenaltyFormat, ProgressiveConfig } from '../engine';
import { InputField } from '../common/InputField';
import { memo } from '../common/memo';
import { PlayerCountField } from '../common/PlayerCountField';
import { PresetSelect } from '../common/PresetSelect';
import {
  firstHandSquidsRule,
  maxSquidsPerPlayerRule,
  multipliersRule,
  numPlayersRule,
  squidValueRule,
  totalSquidsRule,
} from './fieldRules';
import { PenaltyFormatField } from './PenaltyFormatField';
import { progressivePresetPlaceholder, progressivePresets } from './presets';

export interface SettingsProps {
  config: ProgressiveConfig;
  onNumPlayersChange: (n: number) => void;
  onTotalSquidsChange: (total: number) => void;
  onSquidValueChange: (value: number) => void;
  onMaxSquidsPerPlayerChange: (cap: number) => void;
  onFirstHandSquidsChange: (squids: number) => void;
  onPenaltyFormatChange: (format: PenaltyFormat) => void;
  onMultipliersChange: (multipliers: number[]) => void;
  onPresetChange: (config: ProgressiveConfig) => void;
}

/**
 * The progressive game's settings. They are drawn from the configuration alone,
 * so a squid-count change, which keeps the configuration, passes them by.
 */
export const ProgressiveSettings = memo(function ProgressiveSettings(props: SettingsProps) {
  const { config } = props;
  return (
    <>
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
        rule={numPlayersRule}
      />
      <InputField
        id="progressive-total-squids"
        label="Total squids"
        value={config.totalSquids}
        rule={totalSquidsRule}
        onChange={props.onTotalSquidsChange}
        hint="Game ends when all squids are distributed"
      />
      <InputField
        id="progressive-max-squids"
        label="Max squids per player"
        value={config.maxSquidsPerPlayer}
        rule={maxSquidsPerPlayerRule}
        onChange={props.onMaxSquidsPerPlayerChange}
        placeholder="inf"
        hint={'Use "inf" for unlimited squids per player'}
      />
      <InputField
        id="progressive-squid-value"
        label="Squid value (BB)"
        value={config.squidValue}
        rule={squidValueRule}
        onChange={props.onSquidValueChange}
        hint="Bounty per squid"
      />
      <InputField
        id="progressive-first-hand-squids"
        label="First hand squids"
        value={config.firstHandSquids}
        rule={firstHandSquidsRule}
        onChange={props.onFirstHandSquidsChange}
        hint="Squids awarded on the first hand of the game"
      />
      <PenaltyFormatField value={config.penaltyFormat} onChange={props.onPenaltyFormatChange} />
      {config.penaltyFormat === 'multiplier' && (
        <InputField
          id="progressive-multipliers"
          label="Multipliers"
          value={config.multipliers}
          rule={multipliersRule}
          onChange={props.onMultipliersChange}
          placeholder="1,1,2,2,3,3,4"
          hint="Comma-separated multipliers for each squid position (e.g., 1,1,2,2,3,3,4)"
          class="font-mono"
        />
      )}
    </>
  );
});
