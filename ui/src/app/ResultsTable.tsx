import type { Mode, TraditionalResult } from '../engine';
import { TraditionalResultsTable } from '../traditional/TraditionalResultsTable';

interface Props {
  mode: Mode;
  traditionalResults: readonly TraditionalResult[];
}

/** The active mode's per-player table; the progressive and bounty tables come with their modes. */
export function ResultsTable({ mode, traditionalResults }: Props) {
  switch (mode) {
    case 'traditional':
      return <TraditionalResultsTable results={traditionalResults} />;
    default:
      return null;
  }
}
