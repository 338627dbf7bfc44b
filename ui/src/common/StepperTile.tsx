import type { PlayerFigures } from './figures';
import { useFocusFallback } from './focusFallback';
import { TileFigures } from './TileFigures';
import { useTileFade } from './tileFade';

/** A step button: its spoken name, its action, and whether it is off for now. */
export interface Step {
  label: string;
  onClick: () => void;
  disabled?: boolean;
}

interface Props {
  name: string;
  /** The tile's kind, a class that gives its colours ("squid-tile", "bounty-tile"). */
  kind: string;
  /** A holder's tile is drawn in its kind's colour. */
  holding: boolean;
  /** The whole tile's spoken name and what a click on it does. */
  label: string;
  onClick: () => void;
  count: number;
  /** "-" and "+" beside the count; without them the tile shows `idle` in their place. */
  steps?: { lower: Step; raise: Step };
  idle?: string;
  /** The player's figures, drawn on the tile where the page is a phone's width. */
  figures: PlayerFigures;
}

function StepButton({ label, onClick, disabled, text }: Step & { text: string }) {
  return (
    <button
      type="button"
      class="step-button"
      aria-label={label}
      disabled={disabled}
      onClick={onClick}
    >
      {text}
    </button>
  );
}

/**
 * A player's tile with a count and "-" and "+" beside it. The whole tile is one
 * button, laid under its lines, which let clicks through to it; the step buttons
 * are raised above it and are its siblings, so their clicks never reach it.
 */
export function StepperTile(props: Props) {
  const { name, kind, holding, label, onClick, count, steps, idle, figures } = props;
  // A step button that becomes disabled or goes away hands its focus to the tile.
  const [tile, tileButton] = useFocusFallback<HTMLButtonElement>();
  const fade = useTileFade(holding);
  return (
    <div
      ref={tile}
      class={['player-tile stepper-tile', kind, holding && 'is-holding', fade]
        .filter(Boolean)
        .join(' ')}
    >
      <button
        ref={tileButton}
        type="button"
        class="stepper-tile-hit"
        aria-label={label}
        onClick={onClick}
      />
      {/* The tile button's name already says these; screen readers skip the repeat. */}
      <span aria-hidden="true">{name}</span>
      {steps ? (
        <span class="stepper-tile-steps">
          <StepButton {...steps.lower} text="-" />
          <span class="stepper-tile-count" aria-hidden="true">
            {count}
          </span>
          <StepButton {...steps.raise} text="+" />
        </span>
      ) : (
        <span class="stepper-tile-state" aria-hidden="true">
          {idle}
        </span>
      )}
      <TileFigures figures={figures} />
    </div>
  );
}
