#pragma once

#include <QString>

// Settings of the deployment (secrets among them), kept out of the code.
// Read, in this order: the environment variable KORVU_<NAME> (name upper-cased, '.' and '-' as '_'),
// the file named by KORVU_SETTINGS, or else ~/.config/korvu/korvu-fin.ini (key "NAME" of [deployment]).
// Values are never logged or shown by this layer.
QString DeploymentSetting(const QString& name, const QString& defaultValue = QString());

// Tests and the host may fix a value for the running process (an empty value removes the override).
void SetDeploymentSetting(const QString& name, const QString& value);
