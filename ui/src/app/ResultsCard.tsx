import type { ComponentChildren } from 'preact';

interface Props {
  onReset: () => void;
  /** The active mode's summary block. */
  children?: ComponentChildren;
}

export function ResultsCard({ onReset, children }: Props) {
  return (
    <section class="card" aria-labelledby="results-heading">
      <div class="split-row results-heading-row">
        <h2 id="results-heading" class="card-heading">
          Results
        </h2>
        <button type="button" class="results-reset" onClick={onReset}>
          RESET
        </button>
      </div>
      {children}
    </section>
  );
}
