import type { ProgressivePlayer } from '../engine';
import type { PlayerFigures } from '../common/figures';
import { memo } from '../common/memo';
import { StepperTile } from '../common/StepperTile';

interface Props {
  player: ProgressivePlayer;
  /** Whether any squid remains to be assigned. */
  canAdd: boolean;
  onSquidCountChange: (id: number, step: 1 | -1) => void;
  figures: PlayerFigures;
}

const squids = (n: number) => (n === 1 ? '1 squid' : `${n} squids`);

/**
 * A player's squid count with "-" and "+" beside it; a click on the tile adds a
 * squid. It is drawn again when its player, its figures or whether squids remain
 * are replaced.
 */
export const SquidTile = memo(function SquidTile(props: Props) {
  const { player, canAdd, onSquidCountChange, figures } = props;
  const { id, name, squidCount } = player;
  return (
    <StepperTile
      name={name}
      kind="squid-tile"
      holding={squidCount > 0}
      label={`${name}, ${squids(squidCount)}`}
      onClick={() => canAdd && onSquidCountChange(id, 1)}
      count={squidCount}
      figures={figures}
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
