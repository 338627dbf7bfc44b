import type { BountyResult, Mode, ProgressiveResult, TraditionalResult } from '../engine';
import { BountyResultsTable } from '../bounty/BountyResultsTable';
import { ProgressiveResultsTable } from '../progressive/ProgressiveResultsTable';
import { TraditionalResultsTable } from '../traditional/TraditionalResultsTable';

interface Props {
  mode: Mode;
  traditionalResults: readonly TraditionalResult[];
  progressiveResults: readonly ProgressiveResult[];
  bountyResults: readonly BountyResult[];
}

/** The active mode's per-player table. */
export function ResultsTable({
  mode,
  traditionalResults,
  progressiveResults,
  bountyResults,
}: Props) {
  switch (mode) {
    case 'traditional':
      return <TraditionalResultsTable results={traditionalResults} />;
    case 'progressive':
      return <ProgressiveResultsTable results={progressiveResults} />;
    case 'bounty':
      return <BountyResultsTable results={bountyResults} />;
  }
}
