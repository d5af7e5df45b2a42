/*
 * Marks a job Working before StartImpl, so an outcome set there stands.
 */
#include "online/CloudBaseJob.h"

bool CloudBaseJob::Start() {
    m_status = eCloudJobStatus::Working;
    StartImpl();
    return m_status == eCloudJobStatus::Working;
}
