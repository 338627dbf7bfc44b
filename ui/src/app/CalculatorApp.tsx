import { useMemo, useState } from 'preact/hooks';
import {
  computeTraditionalResults,
  expectedHandsLeft,
  traditionalHeadsUpMatrix,
  type HeadsUpMatrix,
  type Mode,
  type TraditionalConfig,
} from '../engine';
import { bountyActions } from '../bounty/appActions';
import { computeBountyValues } from '../bounty/derived';
import { bountySummaryFigures } from '../bounty/summary';
import { HeadsUpMatrixView } from '../matrix/HeadsUpMatrixView';
import {
  applyTraditionalPreset,
  changeTraditionalNumPlayers,
  changeTraditionalPenalty,
  resetTraditionalPlayers,
  toggleTraditionalSquid,
} from '../traditional/actions';
import { countSquidHolders, traditionalSummaryFigures } from '../traditional/summary';
import { ConfigPanel } from './ConfigPanel';
import { Header } from './Header';
import { ResultsCard } from './ResultsCard';
import { ResultsTable } from './ResultsTable';
import { createInitialState, resetActiveMode, selectMode, type AppState } from './state';
import { SummaryBlock } from './SummaryBlock';

/** The whole calculator: it owns every mode's state and lays out the page. */
export function CalculatorApp() {
  const [state, setState] = useState(createInitialState);
  const { mode, traditionalConfig, traditionalPlayers, progressivePlayers, bountyPlayers } = state;
  const { bountyConfig } = state;

  // Every action is one state update, so an action that replaces a configuration
  // and a player list together is drawn once, from both new records.
  const actions = useMemo(() => {
    const update = (action: (s: AppState) => AppState) => setState(action);
    return {
      selectMode: (m: Mode) => update((s) => selectMode(s, m)),
      resetActiveMode: () => update(resetActiveMode),
      bounty: bountyActions(update),
      onTraditionalNumPlayersChange: (k: number) =>
        update((s) => changeTraditionalNumPlayers(s, k)),
      onTraditionalPenaltyChange: (v: number) => update((s) => changeTraditionalPenalty(s, v)),
      onTraditionalPresetChange: (c: TraditionalConfig) =>
        update((s) => applyTraditionalPreset(s, c)),
      onToggleSquid: (id: number) => update((s) => toggleTraditionalSquid(s, id)),
      onTraditionalReset: () => update(resetTraditionalPlayers),
    };
  }, []);

  // Derived values recompute only when one of their own records is replaced.
  const traditionalResults = useMemo(
    () => computeTraditionalResults(traditionalPlayers, traditionalConfig),
    [traditionalPlayers, traditionalConfig],
  );
  const traditionalMatrix = useMemo(
    () => traditionalHeadsUpMatrix(traditionalPlayers, traditionalConfig),
    [traditionalPlayers, traditionalConfig],
  );
  const traditionalHandsLeft = useMemo(
    () => expectedHandsLeft(traditionalPlayers.length, countSquidHolders(traditionalPlayers)),
    [traditionalPlayers],
  );

  const { bountyResults, bountyMatrix } = useMemo(
    () => computeBountyValues(bountyPlayers, bountyConfig),
    [bountyPlayers, bountyConfig],
  );

  // The progressive matrix joins here once its mode computes it.
  const matrices: Record<Mode, HeadsUpMatrix | undefined> = {
    traditional: traditionalMatrix,
    progressive: undefined,
    bounty: bountyMatrix,
  };

  return (
    <div class="app">
      <Header mode={mode} onSelectMode={actions.selectMode} />
      <main class="main-grid">
        <ConfigPanel
          mode={mode}
          traditionalConfig={traditionalConfig}
          traditionalPlayers={traditionalPlayers}
          onTraditionalNumPlayersChange={actions.onTraditionalNumPlayersChange}
          onTraditionalPenaltyChange={actions.onTraditionalPenaltyChange}
          onTraditionalPresetChange={actions.onTraditionalPresetChange}
          onToggleSquid={actions.onToggleSquid}
          onTraditionalReset={actions.onTraditionalReset}
          bountyConfig={bountyConfig}
          bountyPlayers={bountyPlayers}
          bountyActions={actions.bounty}
        />
        <div class="results-column">
          <ResultsCard onReset={actions.resetActiveMode}>
            {mode === 'traditional' && (
              <SummaryBlock
                figures={traditionalSummaryFigures(
                  traditionalConfig,
                  traditionalPlayers,
                  traditionalHandsLeft,
                )}
              />
            )}
            {mode === 'bounty' && (
              <SummaryBlock figures={bountySummaryFigures(bountyConfig, bountyPlayers)} />
            )}
          </ResultsCard>
          <ResultsTable
            mode={mode}
            traditionalResults={traditionalResults}
            bountyResults={bountyResults}
          />
          <HeadsUpMatrixView
            mode={mode}
            matrix={matrices[mode]}
            traditionalPlayers={traditionalPlayers}
            progressivePlayers={progressivePlayers}
            bountyPlayers={bountyPlayers}
          />
        </div>
      </main>
    </div>
  );
}
