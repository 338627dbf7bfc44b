import type { BountyResult, Mode, TraditionalResult } from '../engine';
import { BountyResultsTable } from '../bounty/BountyResultsTable';
import { TraditionalResultsTable } from '../traditional/TraditionalResultsTable';

interface Props {
  mode: Mode;
  traditionalResults: readonly TraditionalResult[];
  bountyResults: readonly BountyResult[];
}

/** The active mode's per-player table; the progressive table comes with its mode. */
export function ResultsTable({ mode, traditionalResults, bountyResults }: Props) {
  switch (mode) {
    case 'traditional':
      return <TraditionalResultsTable results={traditionalResults} />;
    case 'bounty':
      return <BountyResultsTable results={bountyResults} />;
    default:
      return null;
  }
}
