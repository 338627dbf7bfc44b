import type { ProgressiveConfig, ProgressivePlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { TileFiguresKey } from '../common/TileFigures';
import { resetName } from '../common/modes';
import { SectionHeadRow } from '../common/SectionHeadRow';
import { progressiveFigureNames } from './playerFigures';
import { SquidTile } from './SquidTile';
import { assignedSquids } from './summary';

interface Props {
  config: ProgressiveConfig;
  players: readonly ProgressivePlayer[];
  onSquidCountChange: (id: number, step: 1 | -1) => void;
  onReset: () => void;
  /** Every player's figures, in list order. */
  figures: readonly PlayerFigures[];
}

export function SquidStateSection(props: Props) {
  const { config, players, onSquidCountChange, onReset, figures } = props;
  const assigned = assignedSquids(players);
  // Squids are added only while some remain; lowering the total later may leave more assigned.
  const canAdd = assigned < config.totalSquids;
  return (
    <div>
      <SectionHeadRow title="State" reset={{ name: resetName('progressive'), onClick: onReset }} />
      <p class="text-xs text-gray-500 player-state-help">Click to increment, -/+ to adjust</p>
      <TileFiguresKey figures={progressiveFigureNames} />
      <div class="player-tiles">
        {players.map((p, i) => (
          <SquidTile
            key={p.id}
            player={p}
            canAdd={canAdd}
            onSquidCountChange={onSquidCountChange}
            figures={figures[i]}
          />
        ))}
      </div>
      <p class="assigned-line">
        <span class="weight-medium">Assigned:</span> {assigned} / {config.totalSquids}
      </p>
    </div>
  );
}
