import type { ProgressivePlayer } from '../engine';

interface Props {
  player: ProgressivePlayer;
  /** Whether any squid remains to be assigned. */
  canAdd: boolean;
  onStep: (step: 1 | -1) => void;
}

const squids = (n: number) => (n === 1 ? '1 squid' : `${n} squids`);

/**
 * A player's squid count with "-" and "+" beside it. The whole tile adds a squid:
 * a button laid under the tile's content takes the clicks that miss the step
 * buttons, which are its siblings, so a click on them never reaches it.
 */
export function SquidTile({ player, canAdd, onStep }: Props) {
  const { name, squidCount } = player;
  return (
    <div class={squidCount > 0 ? 'squid-tile is-holding' : 'squid-tile'}>
      <button
        type="button"
        class="squid-tile-add"
        aria-label={`${name}, ${squids(squidCount)}`}
        onClick={() => canAdd && onStep(1)}
      />
      <span class="squid-tile-name">{name}</span>
      <span class="squid-tile-steps">
        <button
          type="button"
          class="step-button"
          aria-label={`One squid fewer for ${name}`}
          disabled={squidCount === 0}
          onClick={() => onStep(-1)}
        >
          -
        </button>
        <span class="squid-count">{squidCount}</span>
        <button
          type="button"
          class="step-button"
          aria-label={`One squid more for ${name}`}
          disabled={!canAdd}
          onClick={() => onStep(1)}
        >
          +
        </button>
      </span>
    </div>
  );
}
