-- The kept sums' fold finds each group's folded row by the tiers's index alone. With the statistics of
-- an empty table the engine also read the index of PENDING (every folded row has it null) for each
-- group: after an import of tens of thousands of opening balances the fold went at about 60 rows a
-- second. Run again, it changes nothing.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE CREDIT_SUMS_FOLD
RETURNS (ROWS_FOLDED INTEGER)
AS
    DECLARE ROW_KEY BIGINT;
    DECLARE K INTEGER;
    DECLARE TT VARCHAR(30);
    DECLARE SPAN SMALLINT;
    DECLARE START_ DATE;
    DECLARE RC NUMERIC(18, 4);
    DECLARE RV NUMERIC(18, 4);
    DECLARE RT NUMERIC(18, 4);
    DECLARE RNC BIGINT;
    DECLARE RNV BIGINT;
    DECLARE RNT BIGINT;
    DECLARE GK INTEGER;
    DECLARE GTT VARCHAR(30);
    DECLARE GSPAN SMALLINT;
    DECLARE GSTART DATE;
    DECLARE C NUMERIC(18, 4) = 0;
    DECLARE V NUMERIC(18, 4) = 0;
    DECLARE T NUMERIC(18, 4) = 0;
    DECLARE NC BIGINT = 0;
    DECLARE NV BIGINT = 0;
    DECLARE NT BIGINT = 0;
    DECLARE HAS_GROUP SMALLINT = 0;
    -- One group's amounts into its folded row, made when the group has none yet.
    DECLARE PROCEDURE ADD_GROUP (GK INTEGER, GTT VARCHAR(30), GSPAN SMALLINT, GSTART DATE,
        C NUMERIC(18, 4), NC BIGINT, V NUMERIC(18, 4), NV BIGINT, T NUMERIC(18, 4), NT BIGINT)
    AS
        DECLARE TARGET BIGINT;
    BEGIN
        -- Found by the tiers's index alone (+ 0: neither the span nor PENDING is a key): with the
        -- statistics of an empty table the engine also read the PENDING index for every folded row,
        -- and a fold after an import of thousands of opening balances took minutes.
        TARGET = (SELECT FIRST 1 CLE_CREDIT_SUMS FROM CREDIT_SUMS
                  WHERE NUM_CLIENT_AUTO = :GK AND PERIOD_START = :GSTART AND SPAN_MONTHS + 0 = :GSPAN
                    AND TYPE_TIERS IS NOT DISTINCT FROM :GTT AND PENDING + 0 IS NULL);
        IF (TARGET IS NULL) THEN
            INSERT INTO CREDIT_SUMS (CLE_CREDIT_SUMS, NUM_CLIENT_AUTO, TYPE_TIERS, SPAN_MONTHS,
                PERIOD_START, SUM_C, N_C, SUM_V, N_V, SUM_T, N_T, PENDING)
            VALUES (NEXT VALUE FOR GEN_CREDIT_SUMS, :GK, :GTT, :GSPAN, :GSTART, :C, :NC, :V, :NV,
                :T, :NT, NULL);
        ELSE
            UPDATE CREDIT_SUMS SET SUM_C = SUM_C + :C, N_C = N_C + :NC, SUM_V = SUM_V + :V,
                N_V = N_V + :NV, SUM_T = SUM_T + :T, N_T = N_T + :NT
            WHERE CLE_CREDIT_SUMS = :TARGET;
    END
BEGIN
    ROWS_FOLDED = 0;
    FOR SELECT CLE_CREDIT_SUMS, NUM_CLIENT_AUTO, TYPE_TIERS, SPAN_MONTHS, PERIOD_START,
               SUM_C, N_C, SUM_V, N_V, SUM_T, N_T
        FROM CREDIT_SUMS WHERE PENDING = 1
        ORDER BY SPAN_MONTHS DESC, PERIOD_START, NUM_CLIENT_AUTO, TYPE_TIERS, CLE_CREDIT_SUMS
        INTO :ROW_KEY, :K, :TT, :SPAN, :START_, :RC, :RNC, :RV, :RNV, :RT, :RNT
    DO BEGIN
        IF (HAS_GROUP = 1 AND (K <> GK OR TT IS DISTINCT FROM GTT OR SPAN <> GSPAN OR START_ <> GSTART)) THEN
        BEGIN
            EXECUTE PROCEDURE ADD_GROUP(:GK, :GTT, :GSPAN, :GSTART, :C, :NC, :V, :NV, :T, :NT);
            C = 0; V = 0; T = 0; NC = 0; NV = 0; NT = 0;
        END
        HAS_GROUP = 1;
        GK = K; GTT = TT; GSPAN = SPAN; GSTART = START_;
        DELETE FROM CREDIT_SUMS WHERE CLE_CREDIT_SUMS = :ROW_KEY;
        IF (ROW_COUNT = 1) THEN
        BEGIN
            C = C + RC; NC = NC + RNC;
            V = V + RV; NV = NV + RNV;
            T = T + RT; NT = NT + RNT;
            ROWS_FOLDED = ROWS_FOLDED + 1;
        END
    END
    IF (HAS_GROUP = 1) THEN
        EXECUTE PROCEDURE ADD_GROUP(:GK, :GTT, :GSPAN, :GSTART, :C, :NC, :V, :NV, :T, :NT);
END^

SET TERM ; ^
