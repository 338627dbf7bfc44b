import type { ProgressivePlayer } from '../engine';
import { ConfigCard } from '../common/ConfigCard';
import { ProgressiveSettings, type SettingsProps } from './ProgressiveSettings';
import { SquidStateSection } from './SquidStateSection';

interface Props extends SettingsProps {
  players: readonly ProgressivePlayer[];
  onReset: () => void;
  onSquidCountChange: (id: number, step: 1 | -1) => void;
}

export function ProgressiveConfigPanel({
  players,
  onReset,
  onSquidCountChange,
  ...settings
}: Props) {
  return (
    <ConfigCard>
      <ProgressiveSettings {...settings} />
      <SquidStateSection
        config={settings.config}
        players={players}
        onSquidCountChange={onSquidCountChange}
        onReset={onReset}
      />
    </ConfigCard>
  );
}
