import type { HeadsUpMatrix } from '../engine';
import { formatSigned } from '../format/number';
import {
  figureRoom,
  matrixCellClasses,
  playerMark,
  widestRowLabel,
  type MatrixPlayer,
} from './marks';

interface Props {
  matrix: HeadsUpMatrix;
  players: readonly MatrixPlayer[];
  /** No entry the table can show for its configuration lies beyond ±bound. */
  bound: number;
}

export function MatrixTable({ matrix, players, bound }: Props) {
  const marks = players.map(playerMark);
  const room = figureRoom(bound);
  return (
    <table class="matrix-table">
      <thead>
        <tr>
          <td class="matrix-corner">
            <span class="matrix-label-room" aria-hidden="true">
              {widestRowLabel(players)}
            </span>
          </td>
          {players.map((p, c) => (
            <th key={p.id} scope="col" class={marks[c].tone ?? undefined}>
              {p.name}
              <span class="matrix-figure-room" aria-hidden="true" data-room={room} />
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {players.map((p, r) => (
          <tr key={p.id}>
            <th scope="row" class={`matrix-row-label ${marks[r].tone ?? ''}`}>
              {marks[r].label}
            </th>
            {players.map((q, c) =>
              r === c ? (
                <td key={q.id} class="matrix-diagonal">
                  -
                </td>
              ) : (
                <td key={q.id} class={matrixCellClasses(matrix[r][c])}>
                  {formatSigned(matrix[r][c], 2)}
                </td>
              ),
            )}
          </tr>
        ))}
      </tbody>
    </table>
  );
}
