import type { ProgressiveConfig, ProgressivePlayer } from '../engine';
import { resetName } from '../common/modes';
import { SectionHeadRow } from '../common/SectionHeadRow';
import { SquidTile } from './SquidTile';
import { assignedSquids } from './summary';

interface Props {
  config: ProgressiveConfig;
  players: readonly ProgressivePlayer[];
  onSquidCountChange: (id: number, step: 1 | -1) => void;
  onReset: () => void;
}

export function SquidStateSection({ config, players, onSquidCountChange, onReset }: Props) {
  const assigned = assignedSquids(players);
  // Squids are added only while some remain; lowering the total later may leave more assigned.
  const canAdd = assigned < config.totalSquids;
  return (
    <div>
      <SectionHeadRow title="State" reset={{ name: resetName('progressive'), onClick: onReset }} />
      <p class="text-xs text-gray-500 player-state-help">Click to increment, -/+ to adjust</p>
      <div class="player-tiles">
        {players.map((p) => (
          <SquidTile
            key={p.id}
            player={p}
            canAdd={canAdd}
            onSquidCountChange={onSquidCountChange}
          />
        ))}
      </div>
      <p class="assigned-line">
        <span class="weight-medium">Assigned:</span> {assigned} / {config.totalSquids}
      </p>
    </div>
  );
}
