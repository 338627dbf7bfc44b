import type { ComponentChildren } from 'preact';
import { Legend } from './Legend';

interface Props {
  legend: readonly (readonly [string, string])[];
  /** The table's head and body rows. */
  children: ComponentChildren;
}

/** The card of a mode's per-player table: heading, a table that scrolls sideways, legend. */
export function PerPlayerCard({ legend, children }: Props) {
  return (
    <section class="card" aria-labelledby="per-player-heading">
      <h3 id="per-player-heading" class="section-heading">
        Per-player Summary
      </h3>
      <div class="table-scroll">
        <table class="results-table">{children}</table>
      </div>
      <Legend entries={legend} />
    </section>
  );
}
