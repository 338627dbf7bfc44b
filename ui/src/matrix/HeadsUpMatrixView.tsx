import { ScrollRegion } from '../common/ScrollRegion';
import type { HeadsUpMatrix } from '../engine';
import type { MatrixPlayer } from './marks';
import { MatrixTable } from './MatrixTable';

interface Props {
  /** The shown mode's matrix and its players, in the same order. */
  matrix: HeadsUpMatrix;
  players: readonly MatrixPlayer[];
  /** No entry the matrix can show for the mode's configuration lies beyond ±bound. */
  bound: number;
}

export function HeadsUpMatrixView({ matrix, players, bound }: Props) {
  return (
    <section class="card" aria-labelledby="matrix-heading">
      <h3 id="matrix-heading" class="section-heading">
        Heads-up Ante Adjustment [BB]
      </h3>
      <p class="text-xs text-gray-500 matrix-subtitle">
        Row player's ante adjustment when in a pot vs column player
      </p>
      <ScrollRegion label="Heads-up matrix">
        <MatrixTable matrix={matrix} players={players} bound={bound} />
      </ScrollRegion>
      <div class="legend">
        <p>
          <span class="text-red-400 legend-term">+X</span> = You're effectively paying X more BB
          ante vs this opponent
        </p>
        <p>
          <span class="text-green-400 legend-term">-X</span> = You're effectively paying X less BB
          ante vs this opponent
        </p>
      </div>
    </section>
  );
}
