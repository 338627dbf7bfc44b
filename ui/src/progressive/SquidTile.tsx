import type { ProgressivePlayer } from '../engine';
import { useFocusFallback } from '../common/focusFallback';

interface Props {
  player: ProgressivePlayer;
  /** Whether any squid remains to be assigned. */
  canAdd: boolean;
  onSquidCountChange: (id: number, step: 1 | -1) => void;
}

const squids = (n: number) => (n === 1 ? '1 squid' : `${n} squids`);

/**
 * A player's squid count with "-" and "+" beside it. The whole tile adds a squid:
 * a button laid over the tile takes every click but those on the step buttons,
 * which are raised above it and are its siblings, so their clicks never reach it.
 */
export function SquidTile({ player, canAdd, onSquidCountChange }: Props) {
  const { id, name, squidCount } = player;
  const onStep = (step: 1 | -1) => onSquidCountChange(id, step);
  // A step button that becomes disabled hands its focus to the tile.
  const [tile, tileButton] = useFocusFallback<HTMLButtonElement>();
  return (
    <div
      ref={tile}
      class={
        squidCount > 0
          ? 'player-tile stepper-tile squid-tile is-holding'
          : 'player-tile stepper-tile squid-tile'
      }
    >
      <button
        ref={tileButton}
        type="button"
        class="stepper-tile-hit"
        aria-label={`${name}, ${squids(squidCount)}`}
        onClick={() => canAdd && onStep(1)}
      />
      {/* The tile button's name already says these; screen readers skip the repeat. */}
      <span aria-hidden="true">{name}</span>
      <span class="stepper-tile-steps">
        <button
          type="button"
          class="step-button"
          aria-label={`One squid fewer for ${name}`}
          disabled={squidCount === 0}
          onClick={() => onStep(-1)}
        >
          -
        </button>
        <span class="stepper-tile-count" aria-hidden="true">
          {squidCount}
        </span>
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
