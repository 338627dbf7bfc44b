import type { BountyConfig, BountyPlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { PlayerCountField } from '../common/PlayerCountField';
import { ConfigCard } from '../common/ConfigCard';
import { PresetSelect } from '../common/PresetSelect';
import { BountyField } from './BountyField';
import type { BountyPanelValues } from './derived';
import { ButtonStateSection } from './ButtonStateSection';
import { bountyPresetPlaceholder, bountyPresets } from './presets';
import { buttonHolder } from './streaks';
import { WinProbabilitySection } from './WinProbabilitySection';

interface Props {
  config: BountyConfig;
  players: readonly BountyPlayer[];
  values: BountyPanelValues;
  onNumPlayersChange: (n: number) => void;
  onPayoutChange: (streak: number, perPlayer: number) => void;
  onStreakChange: (id: number, wins: number) => void;
  /** `byReset` when the sliders' RESET sets it back to the default. */
  onStreakWinProbChange: (streak: number, probability: number, byReset?: boolean) => void;
  onReset: () => void;
  onPresetChange: (config: BountyConfig) => void;
  /** Every player's figures, in list order, for the tiles. */
  figures: readonly PlayerFigures[];
}

export function BountyConfigPanel(props: Props) {
  const { config, players, values } = props;
  return (
    <ConfigCard>
      <PresetSelect
        id="bounty-preset"
        label="Preset"
        presets={bountyPresets}
        placeholder={bountyPresetPlaceholder}
        onPresetChange={props.onPresetChange}
      />
      <PlayerCountField
        id="bounty-num-players"
        value={config.numPlayers}
        onChange={props.onNumPlayersChange}
      />
      <BountyField
        streak={3}
        label="3-in-a-row bounty (BB/player)"
        hint="Collected from each other player when winning 3 hands in a row"
        value={values.bounties[3]}
        onPayoutChange={props.onPayoutChange}
      />
      <BountyField
        streak={4}
        label="4-in-a-row bounty (BB/player)"
        hint="Additional bounty collected on the 4th consecutive win"
        value={values.bounties[4]}
        onPayoutChange={props.onPayoutChange}
      />
      <WinProbabilitySection
        config={config}
        values={values}
        buttonHeld={buttonHolder(players) !== undefined}
        onStreakWinProbChange={props.onStreakWinProbChange}
      />
      <ButtonStateSection
        players={players}
        longest={values.longest}
        onStreakChange={props.onStreakChange}
        onReset={props.onReset}
        figures={props.figures}
      />
    </ConfigCard>
  );
}
