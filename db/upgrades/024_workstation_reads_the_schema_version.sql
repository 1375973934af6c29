-- A workstation connected as the ledger's own user reads the schema version at start-up. Granted
-- once the version table and the role exist (both are made by the schema part of the upgrades).
COMMIT;

GRANT SELECT ON LEDGER_SCHEMA_VERSION TO ROLE LEDGER_WORKSTATION;
