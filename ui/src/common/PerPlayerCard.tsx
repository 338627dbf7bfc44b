import type { ComponentChildren } from 'preact';
import { Legend } from './Legend';
import { ScrollRegion } from './ScrollRegion';

interface Props {
  /** The centred column after the player's name: what state the player is in. */
  stateColumn: string;
  /** The right-aligned figure columns that follow it. */
  figureColumns: readonly string[];
  legend: readonly (readonly [string, string])[];
  /** One row per player. */
  children: ComponentChildren;
}

/**
 * The card of a mode's per-player table: heading, a table that scrolls sideways
 * (the player, the player's state, then the figures), legend.
 */
export function PerPlayerCard({ stateColumn, figureColumns, legend, children }: Props) {
  return (
    <section class="card" aria-labelledby="per-player-heading">
      <h3 id="per-player-heading" class="section-heading">
        Per-player Summary
      </h3>
      <ScrollRegion label="Per-player table">
        <table class="results-table">
          <thead>
            <tr>
              <th scope="col" class="cell-player">
                Player
              </th>
              <th scope="col" class="cell-status">
                {stateColumn}
              </th>
              {figureColumns.map((name) => (
                <th key={name} scope="col">
                  {name}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>{children}</tbody>
        </table>
      </ScrollRegion>
      <Legend entries={legend} />
    </section>
  );
}
