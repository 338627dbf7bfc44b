import { longestPayoutStreak, type BountyConfig, type BountyPlayer } from '../engine';
import { PlayerCountField } from '../common/PlayerCountField';
import { ConfigCard } from '../common/ConfigCard';
import { PresetSelect } from '../common/PresetSelect';
import { BountyField } from './BountyField';
import { ButtonStateSection } from './ButtonStateSection';
import { bountyPresetPlaceholder, bountyPresets } from './presets';
import { buttonHolder } from './streaks';
import { WinProbabilitySection } from './WinProbabilitySection';

interface Props {
  config: BountyConfig;
  players: readonly BountyPlayer[];
  onNumPlayersChange: (n: number) => void;
  onPayoutChange: (streak: number, perPlayer: number) => void;
  onStreakChange: (id: number, wins: number) => void;
  onStreakWinProbChange: (streak: number, probability: number) => void;
  onReset: () => void;
  onPresetChange: (config: BountyConfig) => void;
}

export function BountyConfigPanel(props: Props) {
  const { config, players } = props;
  const longest = longestPayoutStreak(config.payouts);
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
        payouts={config.payouts}
        onPayoutChange={props.onPayoutChange}
      />
      <BountyField
        streak={4}
        label="4-in-a-row bounty (BB/player)"
        hint="Additional bounty collected on the 4th consecutive win"
        payouts={config.payouts}
        onPayoutChange={props.onPayoutChange}
      />
      <WinProbabilitySection
        config={config}
        longest={longest}
        buttonHeld={buttonHolder(players) !== undefined}
        onStreakWinProbChange={props.onStreakWinProbChange}
      />
      <ButtonStateSection
        players={players}
        longest={longest}
        onStreakChange={props.onStreakChange}
        onReset={props.onReset}
      />
    </ConfigCard>
  );
}
