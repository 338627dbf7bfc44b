import type { ComponentChildren } from 'preact';

interface Props {
  onReset: () => void;
  /** The RESET's spoken name, saying which mode's players it sets back. */
  resetName: string;
  /** The active mode's summary block. */
  children?: ComponentChildren;
}

export function ResultsCard({ onReset, resetName, children }: Props) {
  return (
    <section class="card" aria-labelledby="results-heading">
      <div class="split-row results-heading-row">
        <h2 id="results-heading" class="card-heading">
          Results
        </h2>
        <button type="button" class="results-reset" aria-label={resetName} onClick={onReset}>
          RESET
        </button>
      </div>
      {children}
    </section>
  );
}
