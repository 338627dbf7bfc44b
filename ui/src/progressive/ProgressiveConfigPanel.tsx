import type { ProgressivePlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { ConfigCard } from '../common/ConfigCard';
import { ProgressiveSettings, type SettingsProps } from './ProgressiveSettings';
import { SquidStateSection } from './SquidStateSection';

interface Props extends SettingsProps {
  players: readonly ProgressivePlayer[];
  onReset: () => void;
  onSquidCountChange: (id: number, step: 1 | -1) => void;
  figures: readonly PlayerFigures[];
}

export function ProgressiveConfigPanel({
  players,
  onReset,
  onSquidCountChange,
  figures,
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
        figures={figures}
      />
    </ConfigCard>
  );
}
