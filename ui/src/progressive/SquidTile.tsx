import type { ProgressivePlayer } from '../engine';
import { memo } from '../common/memo';
import { StepperTile } from '../common/StepperTile';

interface Props {
  player: ProgressivePlayer;
  /** Whether any squid remains to be assigned. */
  canAdd: boolean;
  onSquidCountChange: (id: number, step: 1 | -1) => void;
}

const squids = (n: number) => (n === 1 ? '1 squid' : `${n} squids`);

/**
 * A player's squid count with "-" and "+" beside it; a click on the tile adds a
 * squid. A squid-count change replaces one player record and keeps the others,
 * so only that player's tile is drawn again.
 */
export const SquidTile = memo(function SquidTile({ player, canAdd, onSquidCountChange }: Props) {
  const { id, name, squidCount } = player;
  return (
    <StepperTile
      name={name}
      kind="squid-tile"
      holding={squidCount > 0}
      label={`${name}, ${squids(squidCount)}`}
      onClick={() => canAdd && onSquidCountChange(id, 1)}
      count={squidCount}
      steps={{
        lower: {
          label: `One squid fewer for ${name}`,
          disabled: squidCount === 0,
          onClick: () => onSquidCountChange(id, -1),
        },
        raise: {
          label: `One squid more for ${name}`,
          disabled: !canAdd,
          onClick: () => onSquidCountChange(id, 1),
        },
      }}
    />
  );
});
